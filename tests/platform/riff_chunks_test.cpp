// The walk over the chunks of a RIFF form: pad bytes, sizes that pass the end, headers
// cut short, and chunks nested in a "LIST" left unvisited.
#include "platform/riff_chunks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "runtime/little_endian.h"

namespace zephlet {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Chunk(const std::string& id, const Bytes& data, std::optional<std::uint32_t> size = {},
            bool pad = true) {
  Bytes out(id.begin(), id.end());
  runtime::AppendU32(out, size.value_or(static_cast<std::uint32_t>(data.size())));
  out.insert(out.end(), data.begin(), data.end());
  if (pad && data.size() % 2 == 1) out.push_back(0xEE);
  return out;
}

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// "id:size" for every chunk the walk gives, then "|past end" when it stopped at one.
std::string Walk(const Bytes& chunks) {
  RiffChunkWalk walk(chunks);
  std::string seen;
  while (const std::optional<RiffChunk> chunk = walk.Next()) {
    EXPECT_GE(chunk->data.data(), chunks.data());
    EXPECT_LE(chunk->data.data() + chunk->data.size(), chunks.data() + chunks.size());
    seen += std::string(chunk->id) + ":" + std::to_string(chunk->data.size()) + " ";
  }
  EXPECT_FALSE(walk.Next());  // stays at its end
  if (walk.PassedEnd()) seen += "|past end";
  return seen;
}

TEST(RiffChunks, WalksTheChunksOfAForm) {
  struct Case {
    const char* name;
    Bytes chunks;
    std::string seen;
  };
  const Case cases[] = {
      {"none", {}, ""},
      {"even and odd sizes, each odd one padded",
       Join({Chunk("fmt ", Bytes(16, 1)), Chunk("odd ", {1, 2, 3}), Chunk("data", {9})}),
       "fmt :16 odd :3 data:1 "},
      {"an empty chunk", Join({Chunk("JUNK", {}), Chunk("data", {1, 2})}), "JUNK:0 data:2 "},
      // The pad byte of the last chunk may be missing: the walk ends there.
      {"last pad byte missing", Chunk("data", {1, 2, 3}, {}, false), "data:3 "},
      // Without its pad byte, the next header is read one byte early, as a file says it.
      {"inner pad byte missing", Join({Chunk("odd ", {1}, {}, false), Chunk("data", {5, 6})}),
       "odd :1 |past end"},
      {"header cut short after a chunk", Join({Chunk("data", {1, 2}), Bytes{'L', 'I', 'S'}}),
       "data:2 "},
      {"header of 7 bytes", Bytes{'d', 'a', 't', 'a', 0, 0, 0}, ""},
      {"size one past the end", Chunk("data", {1, 2, 3, 4}, 5), "|past end"},
      {"size past the end after a chunk",
       Join({Chunk("fmt ", {1, 2}), Chunk("data", {1}, 0xFFFFFFFFu)}), "fmt :2 |past end"},
      // The walk stays at the top: what a LIST holds is its data, not chunks of the form.
      {"nested LIST",
       Join({Chunk("LIST", Join({Bytes{'I', 'N', 'F', 'O'}, Chunk("fmt ", Bytes(16, 0))})),
             Chunk("data", {7})}),
       "LIST:28 data:1 "},
  };
  for (const Case& c : cases) EXPECT_EQ(Walk(c.chunks), c.seen) << c.name;
}

TEST(RiffChunks, ReadsTheFormHeaderAndKeepsTheChunksInsideTheImage) {
  const Bytes chunks = Chunk("data", {1, 2});  // 10 bytes
  const auto image = [&](std::uint32_t size, std::size_t trailing) {
    Bytes out = {'R', 'I', 'F', 'F'};
    runtime::AppendU32(out, size);
    out.insert(out.end(), {'W', 'A', 'V', 'E'});
    out.insert(out.end(), chunks.begin(), chunks.end());
    out.insert(out.end(), trailing, 0xAB);
    return out;
  };
  struct Case {
    std::uint32_t size;
    std::size_t trailing;
    std::size_t chunks_size;
    bool past_end;
  };
  const Case cases[] = {
      {14, 0, 10, false},          // exact
      {14, 3, 10, false},          // bytes after the form are not chunks
      {15, 0, 10, true},           // one past the end: the chunks stop at the image's end
      {0xFFFFFFFFu, 0, 10, true},  // no wrap-around
      {4, 0, 0, false},            // the type only
      {0, 0, 0, false},            // less than the type: no chunks
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    const Bytes bytes = image(c.size, c.trailing);
    const std::optional<RiffForm> form = ReadRiffForm(bytes);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->id, "RIFF");
    EXPECT_EQ(form->type, "WAVE");
    EXPECT_EQ(form->chunks.data(), bytes.data() + 12);
    EXPECT_EQ(form->chunks.size(), c.chunks_size);
    EXPECT_EQ(form->size_past_end, c.past_end);
  }
  const Bytes header = image(4, 0);
  EXPECT_FALSE(ReadRiffForm(std::span(header).first(11)));
  EXPECT_FALSE(ReadRiffForm({}));
  const Bytes other = {'R', 'I', 'F', 'X', 4, 0, 0, 0, 'A', 'V', 'I', ' '};
  EXPECT_EQ(ReadRiffForm(other)->id, "RIFX");  // the caller judges the ids
}

}  // namespace
}  // namespace zephlet
