// The chat's line handling on any bytes: the splitter hands out lines within the limit, the
// parser accepts or rejects each without reading outside it and gives views inside it, and a
// message split for sending gives parts within the limit that end on character boundaries.
// fuzz-runs: 300000
#include "FuzzSupport.h"

#include "platform/IrcLine.h"

#include <string_view>

namespace {

bool Inside(std::string_view part, std::string_view whole) {
  return part.empty() || (part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size());
}

bool StartsCharacter(std::string_view s) { return s.empty() || (static_cast<unsigned char>(s.front()) & 0xC0) != 0x80; }

void CheckLine(std::string_view line) {
  if (line.size() > kIrcMaxReceivedLine) vqfuzz::Fail("splitter passed an overlong line");
  IrcMessage m;
  if (!ParseIrcLine(line, m)) return;
  for (std::string_view v : {m.tags, m.prefix, m.nick, m.user, m.host, m.command})
    if (!Inside(v, line)) vqfuzz::Fail("a field points outside the line");
  for (std::string_view v : m.params)
    if (!Inside(v, line)) vqfuzz::Fail("a parameter points outside the line");
  if (m.command.empty()) vqfuzz::Fail("accepted without a command");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The whole input as one line, then as a stream cut into two reads.
  CheckLine(bytes);
  IrcLineSplitter splitter;
  const size_t cut = size ? data[0] % (size + 1) : 0;
  splitter.Feed(bytes.substr(0, cut), CheckLine);
  splitter.Feed(bytes.substr(cut), CheckLine);

  const std::string clean = IrcCleanText(bytes);
  if (clean.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) vqfuzz::Fail("CR, LF or NUL left");
  const size_t limit = size ? 1 + data[size - 1] % 64 : 1;
  size_t total = 0;
  for (std::string_view part : IrcSplitMessage(clean, limit)) {
    if (part.size() > limit) vqfuzz::Fail("part over the limit");
    if (!Inside(part, clean)) vqfuzz::Fail("part outside the text");
    total += part.size();
  }
  if (total > clean.size()) vqfuzz::Fail("parts longer than the text");
  if (!StartsCharacter(clean.substr(IrcCutUtf8(clean, limit).size())) && IrcCutUtf8(clean, limit).size() > 0)
    vqfuzz::Fail("cut inside a character");
  return 0;
}
