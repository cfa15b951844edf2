/*
 * Declares the track bar, progress bar and status bar as windowed controls that keep their values
 * in plain fields and redraw or resync their widget whenever a setter runs.
 */
#pragma once
// Track bars, progress bars and status bars.
#include "platform/Controls.h"

#include <vector>

class QSlider;

enum TTickStyle { tsNone, tsAuto, tsManual };
enum TTrackBarOrientation { trHorizontal, trVertical };

// A horizontal slider over Min..Max; a position change, whether from code or from the user, runs
// OnChange once per actual change.
class TTrackBar : public TWinControl {
public:
  explicit TTrackBar(TComponent* owner);
  int Min() const { return min_; }
  int Max() const { return max_; }
  int Position() const { return position_; }
  void SetMin(int v);
  void SetMax(int v);
  void SetPosition(int v);  // clamped to Min..Max; a change runs OnChange
  TTickStyle TickStyle() const { return tickStyle_; }
  void SetTickStyle(TTickStyle s);
  int Frequency() const { return frequency_; }
  // Only stores the interval; the slider takes it at the next Sync, which the other setters run.
  void SetFrequency(int f) { frequency_ = f; }

  TNotifyEvent OnChange;

private:
  void Sync();
  QSlider* slider_ = nullptr;
  // Defaults: a range of 0..10 at position 0, with ticks every 1.
  int min_ = 0, max_ = 10, position_ = 0, frequency_ = 1;
  TTickStyle tickStyle_ = tsAuto;
};

enum TProgressBarState { pbsNormal, pbsError, pbsPaused };

// A bar filled from the left in proportion to Position within Min..Max, coloured by State.
class TProgressBar : public TWinControl {
public:
  explicit TProgressBar(TComponent* owner);
  int Min() const { return min_; }
  int Max() const { return max_; }
  int Position() const { return position_; }
  void SetMin(int v);
  void SetMax(int v);
  void SetPosition(int v);  // clamped to Min..Max
  int Step() const { return step_; }
  void SetStep(int v) { step_ = v; }
  // Both step through SetPosition, so the result is clamped to the range; StepIt with the default
  // step of 10 takes 0 to 100 in ten calls.
  void StepIt() { SetPosition(position_ + step_); }
  void StepBy(int delta) { SetPosition(position_ + delta); }
  TProgressBarState State() const { return state_; }
  void SetState(TProgressBarState s);
  int BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(int w);
  bool Smooth() const { return smooth_; }
  void SetSmooth(bool v) { smooth_ = v; }

private:
  void Paint(QPainter& p);
  int min_ = 0, max_ = 100, position_ = 0, step_ = 10, borderWidth_ = 0;
  TProgressBarState state_ = pbsNormal;
  bool smooth_ = false;
};

// Width counts only for panels before the last one.
struct TStatusPanel {
  QString Text;
  int Width = 50;
};

// A status bar along the bottom edge: one simple panel, or a row of panels.
class TStatusBar : public TWinControl {
public:
  explicit TStatusBar(TComponent* owner);
  bool SimplePanel() const { return simplePanel_; }
  void SetSimplePanel(bool v);
  QString SimpleText() const { return simpleText_; }
  void SetSimpleText(const QString& s);
  int PanelCount() const { return int(panels_.size()); }
  // Goes through std::vector::at, so an index outside 0 .. PanelCount() - 1 throws
  // std::out_of_range.
  TStatusPanel& Panels(int i) { return panels_.at(size_t(i)); }
  // The returned reference lives in the vector and may dangle after the next AddPanel or
  // ClearPanels.
  TStatusPanel& AddPanel();
  void ClearPanels();

private:
  void Paint(QPainter& p);
  bool simplePanel_ = false;
  QString simpleText_;
  std::vector<TStatusPanel> panels_;
};
