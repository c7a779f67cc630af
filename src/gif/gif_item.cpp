/*
 * TGIFItem passes read charges and warnings on to its owning image when it has one, and saves or
 * loads whole files through in-memory and file streams. TGIFList owns its items as unique pointers
 * and takes each one out of the vector before it is freed. Removing an item hands ownership back
 * to the caller instead.
 */
#include "gif/gif_item.h"

#include <algorithm>
#include <utility>

#include "gif/gif_error.h"
#include "gif/gif_image.h"

namespace zephlet {

void TGIFItem::ChargeRead(int64_t units) {
  if (image_ != nullptr) image_->ChargeRead(units);
}

void TGIFItem::ReportWarning(int severity, const std::string& message) {
  if (image_ != nullptr) image_->Warning(this, severity, message);
}

void TGIFItem::SaveToFile(const std::string& file_name) {
  // The item is written into memory before the file is opened, so an exception from SaveToStream
  // leaves any existing file untruncated.
  MemoryStream buffer;
  SaveToStream(buffer);
  std::filebuf file;
  if (file.open(file_name, std::ios::out | std::ios::binary | std::ios::trunc) == nullptr) {
    throw FileCreateError(file_name);
  }
  const auto& bytes = buffer.Bytes();
  const auto size = static_cast<std::streamsize>(bytes.size());
  // A short write, such as a full disk, raises kStreamWriteError after the file has already been
  // truncated.
  if (file.sputn(reinterpret_cast<const char*>(bytes.data()), size) != size) {
    RaiseGIFError(gif_msg::kStreamWriteError);
  }
}

void TGIFItem::LoadFromFile(const std::string& file_name) {
  FileReadStream stream(file_name);
  LoadFromStream(stream);
}

TGIFList::~TGIFList() {
  Clear();
}

TGIFItem& TGIFList::Item(int index) const {
  if (index < 0 || index >= Count()) throw ListIndexError(index);
  return *items_[static_cast<size_t>(index)];
}

TGIFItem& TGIFList::Add(std::unique_ptr<TGIFItem> item) {
  items_.push_back(std::move(item));
  return *items_.back();
}

// Items after `index` shift down by one, so indexes held by callers go stale.
void TGIFList::Delete(int index) {
  if (index < 0 || index >= Count()) throw ListIndexError(index);
  // Unlink first, so that the item's destructor sees the list without it.
  std::unique_ptr<TGIFItem> item = std::move(items_[static_cast<size_t>(index)]);
  items_.erase(items_.begin() + index);
  item.reset();
}

void TGIFList::DeleteMarked(const std::vector<bool>& marked) noexcept {
  // The kept items move to the front in their order, the marked ones collect behind them.
  size_t kept = 0;
  // Example: items A,B,C with marked {true,false,true}. At i=1, B swaps into slot 0, giving B,A,C
  // with kept=1. Then C and then A are popped and freed.
  for (size_t i = 0; i < items_.size(); ++i) {
    if (i < marked.size() && marked[i]) continue;
    if (kept != i) std::swap(items_[kept], items_[i]);
    ++kept;
  }
  // Each item is popped before reset, so it is no longer in the vector while it is destroyed.
  while (items_.size() > kept) {
    std::unique_ptr<TGIFItem> item = std::move(items_.back());
    items_.pop_back();
    item.reset();
  }
}

void TGIFList::Clear() {
  // Unlinks everything at once, then frees the items from the first to the last.
  std::vector<std::unique_ptr<TGIFItem>> items;
  items.swap(items_);
  for (auto& item : items) item.reset();
}

// The item is found by address. The caller takes ownership, and the items after it shift down.
std::unique_ptr<TGIFItem> TGIFList::Remove(const TGIFItem* item) {
  const int index = IndexOf(item);
  if (index < 0) return nullptr;
  std::unique_ptr<TGIFItem> removed = std::move(items_[static_cast<size_t>(index)]);
  items_.erase(items_.begin() + index);
  return removed;
}

// The search compares addresses only and returns the first match, or -1 when there is none.
int TGIFList::IndexOf(const TGIFItem* item) const {
  const auto found = std::find_if(items_.begin(), items_.end(),
                                  [item](const auto& owned) { return owned.get() == item; });
  return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

void TGIFList::ReportWarning(int severity, const std::string& message) {
  if (image_ != nullptr) image_->Warning(this, severity, message);
}

void TGIFList::SaveToStream(Stream& stream) {
  for (auto& item : items_) item->SaveToStream(stream);
}

}  // namespace zephlet
