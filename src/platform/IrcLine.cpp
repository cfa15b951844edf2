/*
 * Parses one IRC line into views over its bytes and prepares text for sending. Every function here
 * works on string views and returns views into its input, except IrcCleanText, which returns a
 * copy. The sending side cuts and splits only at UTF-8 character boundaries.
 */
#include "platform/IrcLine.h"

namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The part of s up to the first blank; s is left at that blank (or empty).
std::string_view TakeWord(std::string_view& s) {
  const std::size_t blank = s.find(' ');
  const std::string_view word = s.substr(0, blank);
  s.remove_prefix(word.size());
  return word;
}

void SkipBlanks(std::string_view& s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
}

bool ValidCommand(std::string_view c) {
  if (c.empty()) return false;
  if (IsDigit(c.front())) return c.size() == 3 && IsDigit(c[1]) && IsDigit(c[2]);
  for (char ch : c)
    if (!IsLetter(ch)) return false;
  return true;
}

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

bool ParseIrcLine(std::string_view line, IrcMessage& out) {
  // Resetting first means a rejected line leaves out empty rather than half-filled.
  out = IrcMessage{};
  if (line.empty() || line.find_first_of(std::string_view("\0\r\n", 3)) != std::string_view::npos) return false;
  std::string_view rest = line;
  if (rest.front() == '@') {
    rest.remove_prefix(1);
    out.tags = TakeWord(rest);
    if (rest.empty()) return false;
    SkipBlanks(rest);
  }
  if (!rest.empty() && rest.front() == ':') {
    rest.remove_prefix(1);
    out.prefix = TakeWord(rest);
    if (out.prefix.empty() || rest.empty()) return false;
    SkipBlanks(rest);
    std::string_view p = out.prefix;
    // The host is split off at the first '@' before the user is looked for, so a '!' inside the
    // host stays in the host. For example ":nick!user@host" gives nick, user and host.
    const std::size_t at = p.find('@');
    if (at != std::string_view::npos) {
      out.host = p.substr(at + 1);
      p = p.substr(0, at);
    }
    const std::size_t bang = p.find('!');
    if (bang != std::string_view::npos) {
      out.user = p.substr(bang + 1);
      p = p.substr(0, bang);
    }
    out.nick = p;
  }
  out.command = TakeWord(rest);
  if (!ValidCommand(out.command)) return false;
  for (;;) {
    SkipBlanks(rest);
    if (rest.empty()) break;
    if (rest.front() == ':') {
      // The trailing parameter keeps its inner and outer blanks. A lone ':' gives one empty
      // parameter.
      out.params.push_back(rest.substr(1));
      break;
    }
    out.params.push_back(TakeWord(rest));
  }
  return true;
}

std::string IrcCleanText(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c == '\r' || c == '\n' || c == '\0') c = ' ';
  return s;
}

std::string_view IrcCutUtf8(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  std::size_t cut = maxBytes;
  // Step back over continuation bytes: the byte at the cut must start a character.
  while (cut > 0 && IsContinuation(text[cut])) --cut;
  return text.substr(0, cut);
}

std::vector<std::string_view> IrcSplitMessage(std::string_view text, std::size_t maxBytes) {
  std::vector<std::string_view> parts;
  if (maxBytes == 0) return parts;
  while (text.size() > maxBytes) {
    std::string_view head = IrcCutUtf8(text, maxBytes);
    // A blank right after the part may end it too.
    const std::size_t blank = text.substr(0, head.size() + 1).rfind(' ');
    // A blank at position 0 would give an empty part, so that case falls through to the hard cut.
    if (blank != std::string_view::npos && blank > 0) {
      parts.push_back(text.substr(0, blank));
      text.remove_prefix(blank + 1);
      continue;
    }
    if (head.empty()) head = text.substr(0, 1);  // a stray continuation byte: never stall
    parts.push_back(head);
    text.remove_prefix(head.size());
  }
  // The remainder is always added, so an empty text gives one empty part.
  parts.push_back(text);
  return parts;
}
