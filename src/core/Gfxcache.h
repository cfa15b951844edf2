#pragma once
// The game's pictures, read once from the files under "data\" and handed out for the whole run.
#include "platform/Graphics.h"

#include <boost/array.hpp>
#include <boost/shared_ptr.hpp>

class GfxCache {
public:
  using Picture = boost::shared_ptr<TPicture>;

  // The single cache; the first call loads every picture (all or nothing: a picture that fails
  // raises its error, frees what was loaded and leaves no cache, so a later call starts again).
  static boost::shared_ptr<GfxCache> Instance();
  // Drops the module's reference (program end); the pictures go with the last reference.
  static void ReleaseInstance();

  // The pictures of a numbered series; an index beyond the series raises std::out_of_range
  // "array<>: index out of range". Splash(0) is no picture (null).
  TPicture* Pulse(unsigned index) const { return pulse.at(index).get(); }
  TPicture* Seconds(unsigned index) const { return seconds.at(index).get(); }
  TPicture* Lever(unsigned index) const { return lever.at(index).get(); }
  TPicture* Splash(unsigned index) const { return splash.at(index).get(); }

  Picture place, placeRedZero, placeRedZero2, quest, questCorrect, questIncorrect, final, menuBg;
  boost::array<Picture, 56> pulse;
  boost::array<Picture, 21> seconds;
  boost::array<Picture, 13> lever;
  boost::array<Picture, 5> splash;

  GfxCache();

private:
  static boost::shared_ptr<GfxCache>& Module();
};
