#include "core/Gfxcache.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <vector>

namespace {

// One picture to read: the slot it goes to and its file.
struct PictureFile {
  GfxCache::Picture* slot;
  QString fileName;
};

// Decodes the files side by side (decoding is most of the start-up time) and fills the slots in
// the order given. The first file in that order that fails raises its error; the slots stay as
// they were, so the half-made cache holds nothing worth keeping.
void LoadAll(const std::vector<PictureFile>& files) {
  const size_t n = files.size();
  std::vector<QImage> images(n);
  std::vector<std::exception_ptr> errors(n);
  std::atomic<size_t> next{0};
  std::atomic<size_t> firstFailure{n};  // files after a failed one need not be decoded
  auto work = [&] {
    for (size_t i; (i = next.fetch_add(1)) < n;) {
      if (i > firstFailure.load()) continue;
      try {
        images[i] = TPicture::Decode(files[i].fileName);
      } catch (...) {
        errors[i] = std::current_exception();
        size_t seen = firstFailure.load();
        while (i < seen && !firstFailure.compare_exchange_weak(seen, i)) {
        }
      }
    }
  };
  const size_t helpers = std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()), 8) - 1;
  std::vector<std::thread> threads;
  for (size_t t = 0; t < helpers; ++t) {
    try {
      threads.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // fewer helpers; this thread decodes the rest
    }
  }
  work();
  for (auto& t : threads) t.join();

  for (size_t i = 0; i < n; ++i)
    if (errors[i]) std::rethrow_exception(errors[i]);
  for (size_t i = 0; i < n; ++i) {
    files[i].slot->reset(new TPicture);
    (*files[i].slot)->SetImage(images[i]);
  }
}

template <size_t N>
void AddSeries(std::vector<PictureFile>& files, boost::array<GfxCache::Picture, N>& series, unsigned first,
               const QString& pattern, int numberOffset) {
  for (unsigned i = first; i < N; ++i) files.push_back({&series[i], pattern.arg(int(i) + numberOffset)});
}

}  // namespace

GfxCache::GfxCache() {
  // Loading order: it decides which missing file is reported.
  std::vector<PictureFile> files;
  AddSeries(files, pulse, 0, QStringLiteral("data\\pulse\\pulse_%1.png"), 1);
  AddSeries(files, seconds, 0, QStringLiteral("data\\%1sec.png"), 0);
  AddSeries(files, lever, 0, QStringLiteral("Data\\рычаг_%1.png"), 0);
  AddSeries(files, splash, 1, QStringLiteral("Data\\splash-%1.png"), 0);
  const std::pair<Picture*, const char16_t*> singles[] = {
      {&place, u"data\\place.png"},
      {&quest, u"data\\vq_quest.png"},
      {&placeRedZero, u"Data\\Place_red_zero.png"},
      {&placeRedZero2, u"Data\\Place_red_zero2.png"},
      {&questCorrect, u"Data\\quest_correct.png"},
      {&questIncorrect, u"Data\\quest_incorrect.png"},
      {&final, u"Data\\Final.png"},
      {&menuBg, u"Data\\menu_bg.jpg"},
  };
  for (const auto& [slot, name] : singles) files.push_back({slot, QString::fromUtf16(name)});
  // An error leaves the constructor with nothing loaded: the half-made object goes.
  LoadAll(files);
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
