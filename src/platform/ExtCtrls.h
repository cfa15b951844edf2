#pragma once
// Images, panels and timers.
#include "platform/Controls.h"
#include "platform/TimeService.h"

// Shows a picture. Center, Stretch and Proportional place it as the platform does; PNG alpha is
// always blended. With AutoSize the image takes its picture's own size (and keeps it).
class TImage : public TControl {
public:
  explicit TImage(TComponent* owner);
  ~TImage() override;
  bool IsGraphic() const override { return true; }

  TPicture* Picture() { return &picture_; }
  void SetPicture(const TPicture* p) { picture_.Assign(p); }
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool v);
  bool Center() const { return center_; }
  void SetCenter(bool v);
  bool Stretch() const { return stretch_; }
  void SetStretch(bool v);
  bool Proportional() const { return proportional_; }
  void SetProportional(bool v);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v);

  // Where the picture is drawn inside the image.
  QRect DestRect() const;

protected:
  void ConstrainSize(int& width, int& height) const override;

private:
  void PictureChanged();
  void Paint(QPainter& p);
  TPicture picture_;
  bool autoSize_ = false, center_ = false, stretch_ = false, proportional_ = false,
       transparent_ = false;
};

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
enum TBevelEdge : unsigned { beLeft = 1, beTop = 2, beRight = 4, beBottom = 8 };

class TPanel : public TWinControl {
public:
  explicit TPanel(TComponent* owner);
  TBevelCut BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(TBevelCut b);
  TBevelCut BevelInner() const { return bevelInner_; }
  void SetBevelInner(TBevelCut b);
  unsigned BevelEdges() const { return bevelEdges_; }
  void SetBevelEdges(unsigned e);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a);
  bool ParentBackground() const { return false; }
  void SetParentBackground(bool) {}

protected:
  void TextChanged() override { Invalidate(); }

private:
  void Paint(QPainter& p);
  TBevelCut bevelOuter_ = bvRaised, bevelInner_ = bvNone;
  unsigned bevelEdges_ = beLeft | beTop | beRight | beBottom;
  TAlignment alignment_ = taCenter;
};

// A timer on the active time service. It runs while Enabled and Interval > 0; enabling it again,
// or a new Interval while enabled, starts the interval afresh. An interval below the platform's
// resolution ticks at the resolution (16 ms).
class TTimer : public TComponent {
public:
  explicit TTimer(TComponent* owner);
  ~TTimer() override;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);
  int Interval() const { return interval_; }
  void SetInterval(int ms);

  TNotifyEvent OnTimer;
  // One tick now, as the time service gives it (nothing while disabled).
  void Fire();

private:
  void Restart();
  bool enabled_ = true;
  int interval_ = 1000;
  TimeService::TimerId id_ = 0;
  TimeService* service_ = nullptr;
};
