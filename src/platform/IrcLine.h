#pragma once
// IRC lines as bytes: splitting a received stream into lines, parsing one line, and making the
// lines we send safe for the wire. Pure functions over bytes (no Qt), so the parser can be fuzzed
// on its own.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// One parsed line. The views point into the text given to ParseIrcLine.
struct IrcMessage {
  std::string_view tags;     // after '@', up to the blank; empty when none
  std::string_view prefix;   // after ':', up to the blank; empty when none
  std::string_view nick;     // prefix up to '!' or '@'
  std::string_view user;     // after '!' up to '@'
  std::string_view host;     // after '@'
  std::string_view command;  // letters or three digits
  std::vector<std::string_view> params;  // the trailing parameter, if any, last
};

// Parses one line (without its CR LF). Any byte string is accepted or rejected without reading
// outside it; rejected are an empty line, a line holding NUL, CR or LF, a tag or prefix part
// with nothing after it, and a missing or malformed command.
bool ParseIrcLine(std::string_view line, IrcMessage& out);

// The longest received line we take, without its line end; longer ones are dropped whole
// (room for a chat service's message tags and a full-size message).
constexpr std::size_t kIrcMaxReceivedLine = 8192;
// The longest line we send, without its CR LF (512 bytes with it).
constexpr std::size_t kIrcMaxSentLine = 510;

// Splits received bytes into lines at LF (a CR before it is dropped). A line longer than
// kIrcMaxReceivedLine is dropped whole, however it was cut into reads; bytes after the last LF
// wait for the next Feed, and are dropped if the connection ends first.
class IrcLineSplitter {
public:
  template <class F>
  void Feed(std::string_view bytes, F&& onLine) {
    while (!bytes.empty()) {
      const std::size_t lf = bytes.find('\n');
      const std::string_view part = bytes.substr(0, lf);
      if (!overlong_) {
        if (pending_.size() + part.size() > kIrcMaxReceivedLine + 1) {  // +1: a CR may end it
          overlong_ = true;
          pending_.clear();
        } else {
          pending_.append(part);
        }
      }
      if (lf == std::string_view::npos) return;
      bytes.remove_prefix(lf + 1);
      if (!pending_.empty() && pending_.back() == '\r') pending_.pop_back();
      if (!overlong_ && pending_.size() <= kIrcMaxReceivedLine && !pending_.empty()) onLine(std::string_view(pending_));
      pending_.clear();
      overlong_ = false;
    }
  }

private:
  std::string pending_;
  bool overlong_ = false;
};

// The text with every CR, LF and NUL turned into a blank.
std::string IrcCleanText(std::string_view text);
// The longest start of the UTF-8 text that has at most maxBytes and ends on a character boundary.
std::string_view IrcCutUtf8(std::string_view text, std::size_t maxBytes);
// Splits a message into parts of at most maxBytes each, at the last blank that fits (the blank
// itself is dropped), or at a character boundary when a part has no blank.
std::vector<std::string_view> IrcSplitMessage(std::string_view text, std::size_t maxBytes);
