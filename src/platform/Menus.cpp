/*
 * Keeps a tree of menu items and mirrors it onto a Qt menu bar. Every setter and Add calls
 * Changed, which climbs to the nearest handler (for a main menu's items, the root's, which raises
 * OnChange). BuildInto then recreates the bar from the visible items.
 */
#include "platform/Menus.h"

#include "platform/Forms.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {}

TMenuItem::~TMenuItem() {
  // Children are unlinked, not deleted, so their later destructors never touch this item.
  for (TMenuItem* child : items_) child->parent_ = nullptr;
  if (parent_) {
    auto& v = parent_->items_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    // An item deleted with its form must not rebuild the form's menu bar: the window that held
    // it is already gone.
    if (!Destroying()) parent_->Changed();
  }
}

// Only the nearest handler up the parent chain runs, and the walk stops there.
void TMenuItem::Changed() {
  for (TMenuItem* i = this; i; i = i->parent_)
    if (i->OnItemsChanged) {
      i->OnItemsChanged();
      return;
    }
}

void TMenuItem::SetCaption(const QString& s) {
  caption_ = s;
  Changed();
}

void TMenuItem::SetEnabled(bool v) {
  enabled_ = v;
  Changed();
}

void TMenuItem::SetVisible(bool v) {
  visible_ = v;
  Changed();
}

void TMenuItem::SetChecked(bool v) {
  checked_ = v;
  Changed();
}

void TMenuItem::Add(TMenuItem* item) {
  // Re-adding moves the item; its old parent is not notified.
  if (item->parent_) {
    auto& v = item->parent_->items_;
    v.erase(std::remove(v.begin(), v.end(), item), v.end());
  }
  item->parent_ = this;
  items_.push_back(item);
  Changed();
}

void TMenuItem::Click() {
  if (enabled_ && OnClick) OnClick(this);
}

TMainMenu::TMainMenu(TComponent* owner) : TComponent(owner) {
  root_.OnItemsChanged = [this] {
    if (OnChange) OnChange();
  };
}

namespace {
void AddItems(QWidget* target, TMenuItem* parent) {
  for (int i = 0; i < parent->Count(); ++i) {
    TMenuItem* item = parent->Items(i);
    if (!item->Visible()) continue;
    // A lone & would become a Qt mnemonic; doubled, "R&D" shows as written.
    const QString text = QString(item->Caption()).replace(QLatin1Char('&'), QStringLiteral("&&"));
    QAction* action;
    if (item->Count() > 0) {
      auto* menu = new QMenu(text, target);
      AddItems(menu, item);
      action = menu->menuAction();
    } else {
      action = new QAction(text, target);
      QObject::connect(action, &QAction::triggered, [item] { Guarded([item] { item->Click(); }); });
    }
    action->setEnabled(item->Enabled());
    action->setCheckable(item->Checked());
    action->setChecked(item->Checked());
    target->addAction(action);
  }
}
}  // namespace

void TMainMenu::BuildInto(QMenuBar* bar) {
  // The bar is rebuilt from empty each time, so removed or hidden items leave no action behind.
  bar->clear();
  AddItems(bar, &root_);
}
