/*
 * Keeps the bands reserved by panels and bars, window by window, and records which windows the X
 * events since the last reading ask to read again. The event methods only note windows into
 * `trees_` (read with their children) or `windows_` (read alone), or drop bands at once on
 * unmapping. TakeReads hands the noted windows to a reading and clears them. The reading reports
 * back through Keep, Forget, ForgetChildren and NewClients. MonitorLess then subtracts every kept
 * band from a monitor. While `everything_` is set, the events note nothing, because the next
 * reading covers every window anyway.
 */
#include "platform/gtk/kept_struts.h"

#include <algorithm>
#include <iterator>

namespace zephlet::gtk {

// A mapping on the root makes the window a tree, which also covers reading it alone. A mapping of
// a window inside a noted tree adds nothing. It returns false because the band is known only after
// the reading.
bool KeptStruts::Mapped(WindowNumber window, bool on_root) {
  if (everything_) return false;
  if (on_root) {
    trees_.insert(window);
    windows_.erase(window);
  } else if (!trees_.contains(window)) {
    windows_.insert(window);
  }
  return false;
}

bool KeptStruts::Unmapped(WindowNumber window) {
  if (everything_) return false;
  // Neither it nor its children show now: nothing to read.
  trees_.erase(window);
  windows_.erase(window);
  // The band and the children's bands go now, so no reading is needed.
  return Forget(window);
}

bool KeptStruts::Destroyed(WindowNumber window) {
  // Its number may be given to a new window, which may then be a new client.
  if (const auto at = std::lower_bound(clients_.begin(), clients_.end(), window);
      at != clients_.end() && *at == window)
    clients_.erase(at);
  // `clients_` is kept sorted, so a binary search finds the number.
  return Unmapped(window);
}

bool KeptStruts::Reparented(WindowNumber window, bool to_root) {
  if (everything_) return false;
  if (to_root) {
    trees_.insert(window);
    windows_.erase(window);
  } else {
    trees_.erase(window);
    windows_.insert(window);
  }
  return Forget(window);
}

bool KeptStruts::StrutChanged(WindowNumber window) {
  if (everything_) return false;
  if (!trees_.contains(window)) windows_.insert(window);
  return false;
}

bool KeptStruts::ClientListChanged() {
  client_list_ = true;
  return false;
}

void KeptStruts::ReadAllAgain() {
  everything_ = true;
  client_list_ = false;
  trees_.clear();
  windows_.clear();
}

bool KeptStruts::Pending() const {
  return everything_ || client_list_ || !trees_.empty() || !windows_.empty();
}

KeptStruts::Reads KeptStruts::TakeReads() {
  Reads reads;
  reads.everything = everything_;
  // Reading everything always includes the client list.
  reads.client_list = client_list_ || everything_;
  if (everything_) {
    kept_.clear();
    // With `clients_` emptied, NewClients reports every listed client as new, so each one gets
    // read.
    clients_.clear();
    clients_.shrink_to_fit();
  } else {
    reads.trees.assign(trees_.begin(), trees_.end());
    reads.windows.assign(windows_.begin(), windows_.end());
  }
  everything_ = false;
  client_list_ = false;
  trees_.clear();
  windows_.clear();
  return reads;
}

bool KeptStruts::Keep(WindowNumber window, WindowNumber parent, std::optional<Strut> strut) {
  // Returns true only if a band was actually removed. For example, a new window with a strut
  // returns true. The same strut under another parent updates the parent but returns false.
  if (!strut) return kept_.erase(window) != 0;
  const auto [at, added] = kept_.try_emplace(window, Band{parent, *strut});
  if (added) return true;
  const bool changed = !(at->second.strut == *strut);
  at->second = {parent, *strut};
  return changed;
}

bool KeptStruts::Forget(WindowNumber window) {
  const bool dropped = kept_.erase(window) != 0;
  return ForgetChildren(window) || dropped;
}

bool KeptStruts::ForgetChildren(WindowNumber parent) {
  // Children of the root are filed with parent 0, so erasing by 0 would drop every top-level band.
  if (parent == 0) return false;
  return std::erase_if(kept_,
                       [parent](const auto& entry) { return entry.second.parent == parent; }) != 0;
}

std::vector<WindowNumber> KeptStruts::NewClients(std::span<const WindowNumber> listed) {
  std::vector<WindowNumber> now(listed.begin(), listed.end());
  std::sort(now.begin(), now.end());
  // set_difference needs both ranges sorted and without duplicates. For example, listed {7,3,7}
  // against `clients_` {3,5} gives `now` {3,7} and `added` {7}.
  now.erase(std::unique(now.begin(), now.end()), now.end());
  std::vector<WindowNumber> added;
  std::set_difference(now.begin(), now.end(), clients_.begin(), clients_.end(),
                      std::back_inserter(added));
  clients_ = std::move(now);
  return added;
}

ScreenRect KeptStruts::MonitorLess(const ScreenRect& monitor, ScreenSize screen) const {
  std::vector<Strut> struts;
  struts.reserve(kept_.size());
  for (const auto& [window, band] : kept_) struts.push_back(band.strut);
  return MonitorLessStruts(monitor, screen, struts);
}

}  // namespace zephlet::gtk
