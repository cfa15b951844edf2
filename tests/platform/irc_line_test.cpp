// The chat's line handling: the parser on real server lines and on nasty ones, the splitter of
// received bytes, and the making of lines to send.
#include "platform/IdIRC.h"
#include "platform/IrcLine.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

struct Parsed {
  std::string tags, nick, user, host, command;
  std::vector<std::string> params;
};

Parsed Fields(const IrcMessage& m) {
  Parsed p{std::string(m.tags), std::string(m.nick), std::string(m.user), std::string(m.host),
           std::string(m.command), {}};
  for (auto v : m.params) p.params.emplace_back(v);
  return p;
}

TEST(IrcLine, ParsesTheServersLines) {
  struct Case {
    std::string line;
    Parsed want;
  } cases[] = {
      {":viewer1!~v@127.0.0.1 PRIVMSG #chan :2", {"", "viewer1", "~v", "127.0.0.1", "PRIVMSG", {"#chan", "2"}}},
      {"PING :irc.test.local", {"", "", "", "", "PING", {"irc.test.local"}}},
      {":irc.test.local 353 me = #chan :viewer1 @me", {"", "irc.test.local", "", "", "353", {"me", "=", "#chan", "viewer1 @me"}}},
      {":a!b@c PART #chan", {"", "a", "b", "c", "PART", {"#chan"}}},
      {":a!b@c PRIVMSG #chan :", {"", "a", "b", "c", "PRIVMSG", {"#chan", ""}}},
      {":a!b@c PRIVMSG #chan ::-) a  b ", {"", "a", "b", "c", "PRIVMSG", {"#chan", ":-) a  b "}}},
      {"@color=#FF0000;display-name=X :x!x@x.tmi.twitch.tv PRIVMSG #s :!старт",
       {"color=#FF0000;display-name=X", "x", "x", "x.tmi.twitch.tv", "PRIVMSG", {"#s", "!старт"}}},
      {":nick@host JOIN   #chan  ", {"", "nick", "", "host", "JOIN", {"#chan"}}},
      {"QUIT", {"", "", "", "", "QUIT", {}}},
  };
  for (const Case& c : cases) {
    IrcMessage m;
    ASSERT_TRUE(ParseIrcLine(c.line, m)) << c.line;
    const Parsed got = Fields(m);
    EXPECT_EQ(got.tags, c.want.tags) << c.line;
    EXPECT_EQ(got.nick, c.want.nick) << c.line;
    EXPECT_EQ(got.user, c.want.user) << c.line;
    EXPECT_EQ(got.host, c.want.host) << c.line;
    EXPECT_EQ(got.command, c.want.command) << c.line;
    EXPECT_EQ(got.params, c.want.params) << c.line;
  }
}

// Lines that must be rejected, and bytes that must be taken or refused without harm.
const std::vector<std::string>& NastyLines() {
  static const std::vector<std::string> lines = {
      "", " ", "@", "@tags", "@tags ", ":", ": ", ":prefix", ":prefix ", ":p  ", "@t :p",
      "12", "1234", "12A", "PRIV-MSG #c :x", "PRIVMSG\r #c", std::string("PRIVMSG #c :a\0b", 15),
      "PRIVMSG #c :a\nb", ":!@ PRIVMSG", "\xff\xfe", "@\xc3 :\xc3 \xc3",
  };
  return lines;
}

TEST(IrcLine, RejectsMalformedLines) {
  const std::set<std::string> accepted = {":!@ PRIVMSG"};  // an empty nick is still a line
  for (const std::string& line : NastyLines()) {
    IrcMessage m;
    const bool ok = ParseIrcLine(line, m);
    EXPECT_EQ(ok, accepted.count(line) == 1) << '"' << line << '"';
  }
}

// Every corpus file (real server lines) parses, and no prefix of it reads out of bounds.
TEST(IrcLine, CorpusLinesParse) {
  const QDir dir(QStringLiteral(VQ_SOURCE_DIR "/tests/fuzz/corpus/irc_line"));
  const QStringList files = dir.entryList(QDir::Files);
  ASSERT_FALSE(files.isEmpty());
  for (const QString& name : files) {
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const std::string bytes = f.readAll().toStdString();
    IrcMessage m;
    EXPECT_TRUE(ParseIrcLine(bytes, m)) << name.toStdString();
    for (std::size_t n = 0; n <= bytes.size(); ++n) {
      // A copy of exactly n bytes, so a read past its end is caught by the sanitizer build.
      const std::unique_ptr<char[]> copy(new char[n ? n : 1]);
      std::copy_n(bytes.data(), n, copy.get());
      ParseIrcLine(std::string_view(copy.get(), n), m);
    }
  }
}

std::vector<std::string> Split(const std::vector<std::string>& reads) {
  IrcLineSplitter s;
  std::vector<std::string> out;
  for (const std::string& r : reads) s.Feed(r, [&](std::string_view l) { out.emplace_back(l); });
  return out;
}

TEST(IrcLine, SplitterCutsAtCrLfAndBareLf) {
  EXPECT_EQ(Split({"a\r\nb\nc\r", "\n\r\nd"}), (std::vector<std::string>{"a", "b", "c"}));
  // One byte per read gives the same lines.
  std::vector<std::string> bytes;
  for (char c : std::string("PING :x\r\n:a!b@c PRIVMSG #c :hi\n")) bytes.emplace_back(1, c);
  EXPECT_EQ(Split(bytes), (std::vector<std::string>{"PING :x", ":a!b@c PRIVMSG #c :hi"}));
}

TEST(IrcLine, SplitterDropsOverlongLinesWhole) {
  const std::string longest(kIrcMaxReceivedLine, 'x');
  const std::string over(kIrcMaxReceivedLine + 1, 'y');
  EXPECT_EQ(Split({longest + "\r\nok\r\n"}), (std::vector<std::string>{longest, "ok"}));
  // Over the limit, in one read or in many, and its tail after the cut is not taken for a line.
  EXPECT_EQ(Split({over + "\r\nok\r\n"}), (std::vector<std::string>{"ok"}));
  EXPECT_EQ(Split({over.substr(0, 5000), over.substr(5000) + "tail", "\nok\n"}), (std::vector<std::string>{"ok"}));
}

TEST(IrcLine, OutgoingTextIsCleanedCutAndSplit) {
  EXPECT_EQ(IrcCleanText(std::string("a\rb\nc\0d", 7)), "a b c d");
  const std::string cyr = "ёжик";  // two bytes per letter
  EXPECT_EQ(IrcCutUtf8(cyr, 3), "ё");
  EXPECT_EQ(IrcCutUtf8(cyr, 4), "ёж");
  EXPECT_EQ(IrcCutUtf8(cyr, 100), cyr);

  using Parts = std::vector<std::string_view>;
  EXPECT_EQ(IrcSplitMessage("aaa bbb ccc", 7), (Parts{"aaa bbb", "ccc"}));
  EXPECT_EQ(IrcSplitMessage("aaa bbb", 3), (Parts{"aaa", "bbb"}));
  EXPECT_EQ(IrcSplitMessage("abcdefgh", 3), (Parts{"abc", "def", "gh"}));  // no blank: hard cut
  EXPECT_EQ(IrcSplitMessage("жжжж", 5), (Parts{"жж", "жж"}));              // never inside a letter
  EXPECT_EQ(IrcSplitMessage("", 5), (Parts{""}));
}

TEST(IrcLine, ServerAddresses) {
  struct Case {
    QString text;
    bool ok;
    std::string host;
    int port;
    bool tls;
  } cases[] = {
      {"irc.chat.twitch.tv:6697", true, "irc.chat.twitch.tv", 6697, true},
      {"ircs://irc.chat.twitch.tv:6697", true, "irc.chat.twitch.tv", 6697, true},
      {"irc://127.0.0.1:16667", true, "127.0.0.1", 16667, false},
      {"IRC://example.org", true, "example.org", 6667, false},
      {"example.org", true, "example.org", 6697, true},
      {"[::1]:7000", true, "::1", 7000, true},
      {"", false, "", 0, false},
      {"irc://", false, "", 0, false},
      {"host:0", false, "", 0, false},
      {"host:99999", false, "", 0, false},
      {"host:port", false, "", 0, false},
      {"ho st:1", false, "", 0, false},
      {"a:b:1", false, "", 0, false},
  };
  for (const Case& c : cases) {
    const auto a = ParseIrcServerAddress(c.text);
    ASSERT_EQ(a.has_value(), c.ok) << c.text.toStdString();
    if (!a) continue;
    EXPECT_EQ(a->host, c.host);
    EXPECT_EQ(a->port, c.port);
    EXPECT_EQ(a->tls, c.tls);
  }
}

}  // namespace
