#include "core/Gfxcache.h"

namespace {

GfxCache::Picture Load(const QString& fileName) {
  GfxCache::Picture p(new TPicture);
  p->LoadFromFile(fileName);
  return p;
}

}  // namespace

GfxCache::GfxCache() {
  // An error leaves the constructor: the members loaded so far go with the half-made object.
  for (unsigned i = 0; i < pulse.size(); ++i)
    pulse[i] = Load(QStringLiteral("data\\pulse\\pulse_%1.png").arg(i + 1));
  for (unsigned i = 0; i < seconds.size(); ++i) seconds[i] = Load(QStringLiteral("data\\%1sec.png").arg(i));
  for (unsigned i = 0; i < lever.size(); ++i) lever[i] = Load(QStringLiteral("Data\\рычаг_%1.png").arg(i));
  for (unsigned k = 1; k < splash.size(); ++k) splash[k] = Load(QStringLiteral("Data\\splash-%1.png").arg(k));

  place.reset(new TPicture);
  placeRedZero.reset(new TPicture);
  placeRedZero2.reset(new TPicture);
  quest.reset(new TPicture);
  questCorrect.reset(new TPicture);
  questIncorrect.reset(new TPicture);
  final.reset(new TPicture);
  menuBg.reset(new TPicture);
  place->LoadFromFile(QStringLiteral("data\\place.png"));
  quest->LoadFromFile(QStringLiteral("data\\vq_quest.png"));
  placeRedZero->LoadFromFile(QStringLiteral("Data\\Place_red_zero.png"));
  placeRedZero2->LoadFromFile(QStringLiteral("Data\\Place_red_zero2.png"));
  questCorrect->LoadFromFile(QStringLiteral("Data\\quest_correct.png"));
  questIncorrect->LoadFromFile(QStringLiteral("Data\\quest_incorrect.png"));
  final->LoadFromFile(QStringLiteral("Data\\Final.png"));
  menuBg->LoadFromFile(QStringLiteral("Data\\menu_bg.jpg"));
}

// The module's reference; set only once a cache has loaded completely.
boost::shared_ptr<GfxCache>& GfxCache::Module() {
  static boost::shared_ptr<GfxCache> cache;
  return cache;
}

boost::shared_ptr<GfxCache> GfxCache::Instance() {
  if (!Module()) Module().reset(new GfxCache);  // throws before anything is kept
  return Module();
}

void GfxCache::ReleaseInstance() { Module().reset(); }
