#pragma once
// The main menu of a form.
#include "platform/Controls.h"

#include <vector>

class QMenuBar;
class QAction;
class TForm;

class TMenuItem : public TComponent {
public:
  explicit TMenuItem(TComponent* owner);
  ~TMenuItem() override;
  QString Caption() const { return caption_; }
  void SetCaption(const QString& s);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);
  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  bool Checked() const { return checked_; }
  void SetChecked(bool v);
  void Add(TMenuItem* item);
  int Count() const { return int(items_.size()); }
  TMenuItem* Items(int i) const { return items_.at(size_t(i)); }
  TMenuItem* Parent() const { return parent_; }
  // Chooses the item as the user does (runs OnClick).
  void Click();

  TNotifyEvent OnClick;

  // --- used by the layer ---
  void Changed();
  std::function<void()> OnItemsChanged;

private:
  QString caption_;
  bool enabled_ = true, visible_ = true, checked_ = false;
  std::vector<TMenuItem*> items_;
  TMenuItem* parent_ = nullptr;
};

class TMainMenu : public TComponent {
public:
  explicit TMainMenu(TComponent* owner);
  TMenuItem* Items() { return &root_; }

  // --- used by the layer ---
  void BuildInto(QMenuBar* bar);  // mirrors the items onto a form's menu bar
  std::function<void()> OnChange;

private:
  TMenuItem root_{nullptr};
};
