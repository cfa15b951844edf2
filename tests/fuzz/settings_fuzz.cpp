// The settings store on any settings file: it loads, its window modes apply to a form, it saves,
// and a second load of the saved file reads back every value the first load gave.
// fuzz-runs: 15000
#include "FuzzSupport.h"

#include "core/Settings_impl.h"
#include "core/WindowModes.h"
#include "platform/Forms.h"
#include "platform/SysUtils.h"

#include <cstdio>
#include <map>
#include <utility>

namespace {

// Every stored value of the settings, to compare two loads.
struct Values {
  boost::array<QString, 5> names;
  boost::array<int32_t, 5> types;
  bool fullScreen, sound, music, hostMode, mechanism, interactive;
  int32_t width, height, top, left, soundVolume, musicVolume;
  QString nick, token, irc, lastBase;
  std::map<QString, QString> bases;  // display name to the file name the save writes

  explicit Values(const TSettings& s)
      : names(s.PlayerName), types(s.PlayerType), fullScreen(s.FullScreen), sound(s.Sound),
        music(s.Music), hostMode(s.HostMode), mechanism(s.twitchMechanismEnabled),
        interactive(s.twitchInteractiveEnabled), width(s.Width), height(s.Height), top(s.Top),
        left(s.Left), soundVolume(s.SoundVolume), musicVolume(s.MusicVolume), nick(s.TwitchNickName),
        token(s.TwitchOAuth), irc(s.TwitchIrc), lastBase(s.LastBase) {
    // The save keeps a base's file name only and leaves out an entry that has none; the ini file
    // drops the blanks a name kept after its folder ("dir/ x.dat") as it drops any value's.
    for (const auto& [name, file] : s.Bases)
      if (!ExtractFileName(file).isEmpty()) bases[name] = ExtractFileName(file).trimmed();
  }
};

// The name of the first value that differs between two loads, or nullptr.
const char* Differing(const Values& a, const Values& b) {
  const std::pair<const char*, bool> same[] = {
      {"PlayerName", a.names == b.names}, {"PlayerType", a.types == b.types},
      {"FullScreen", a.fullScreen == b.fullScreen}, {"Sound", a.sound == b.sound},
      {"Music", a.music == b.music}, {"HostMode", a.hostMode == b.hostMode},
      {"twitchMechanismEnabled", a.mechanism == b.mechanism},
      {"twitchInteractiveEnabled", a.interactive == b.interactive}, {"Width", a.width == b.width},
      {"Height", a.height == b.height}, {"Top", a.top == b.top}, {"Left", a.left == b.left},
      {"SoundVolume", a.soundVolume == b.soundVolume}, {"MusicVolume", a.musicVolume == b.musicVolume},
      {"TwitchNickName", a.nick == b.nick}, {"TwitchOAuth", a.token == b.token},
      {"TwitchIrc", a.irc == b.irc}, {"LastBase", a.lastBase == b.lastBase}, {"Bases", a.bases == b.bases}};
  for (const auto& [name, equal] : same)
    if (!equal) return name;
  return nullptr;
}

// Fails naming the value when two loads differ.
void Compare(const Values& a, const Values& b, const char* what) {
  if (const char* name = Differing(a, b)) {
    std::fprintf(stderr, "%s: %s differs\n", what, name);
    vqfuzz::Fail(what);
  }
}

bool Load() {
  delete TSettings::Instance();  // a fresh object, as at start-up
  return TSettings::Instance()->Load(QStringLiteral(".\\settings.cfg"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vqfuzz::WriteFile("settings.cfg", data, size);
  vqfuzz::Dialogs().ClearRecords();
  if (!Load()) return 0;  // no base stored and no default base: the fatal message, nothing else
  TSettings* s = TSettings::Instance();
  const Values first(*s);

  {
    TForm form(nullptr);
    ApplyWindowMode(&form);
    ClampToScreen(&form);
    ToggleFullScreen(&form);
    ToggleFullScreen(&form);
  }
  Compare(first, Values(*s), "the window modes change no stored value");

  try {
    s->Save();
  } catch (const Exception&) {
    return 0;  // a value that cannot be written or a token that cannot be protected: said so
  }
  if (!Load()) vqfuzz::Fail("the saved file loads");
  Compare(first, Values(*TSettings::Instance()), "the saved file reads back every value");
  return 0;
}
