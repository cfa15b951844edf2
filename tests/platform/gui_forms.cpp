// Forms and the application object.
#include "support/Harness.h"

namespace {

class FormTest : public vqtest::GuiTest {};

// A form whose constructor already reads its global variable, as the About box's handler does.
class TSelfAwareForm;
// The global that the form compares itself with. sawItself can only turn true if CreateForm stores
// the new pointer here before the constructor body runs.
TSelfAwareForm* SelfAware = nullptr;
class TSelfAwareForm : public TForm {
public:
  explicit TSelfAwareForm(TComponent* owner) : TForm(owner) {
    sawItself = SelfAware == this;
    // The handler set in the constructor runs later, inside CreateForm, after the constructor has
    // finished.
    OnCreate = [this](TObject*) { createdWithRef = SelfAware == this; };
  }
  bool sawItself = false, createdWithRef = false;
};

TEST_F(FormTest, CreateFormStoresTheRefFirstAndTheFirstFormIsMain) {
  // The first form created becomes the main form, and Application owns it.
  Application->CreateForm(SelfAware);
  TForm* second = nullptr;
  Application->CreateForm(second);
  EXPECT_TRUE(SelfAware->sawItself);
  EXPECT_TRUE(SelfAware->createdWithRef);
  EXPECT_EQ(Application->MainForm(), SelfAware);
  EXPECT_EQ(SelfAware->Owner(), Application);
  // Forms start hidden, and Run shows only the main form.
  EXPECT_FALSE(second->Visible());
  Application->Run();  // virtual time: shows the main form and returns
  EXPECT_TRUE(SelfAware->Visible());
  EXPECT_FALSE(second->Visible());
}

TEST_F(FormTest, AnExceptionInOnCreateGoesToTheDefaultHandler) {
  struct TBadForm : TForm {
    explicit TBadForm(TComponent* o) : TForm(o) {
      OnCreate = [](TObject*) { throw Exception(QStringLiteral("bad create")); };
    }
  };
  TBadForm* bad = nullptr;
  // CreateForm catches the exception thrown from OnCreate and passes it to the default handler,
  // which records its message. The form pointer is still set.
  Application->CreateForm(bad);
  ASSERT_NE(bad, nullptr);
  EXPECT_EQ(HandledExceptions(), (std::vector<QString>{"bad create"}));
}

TEST_F(FormTest, SettingTheWidthRunsOnResizeBeforeTheSetterReturns) {
  TForm* f = nullptr;
  Application->CreateForm(f);
  std::vector<int> seen;
  f->OnResize = [&](TObject*) { seen.push_back(f->ClientWidth()); };
  // Width 1296 minus the frame gives client width 1280. OnResize runs once, synchronously, inside
  // the setter.
  f->SetWidth(1296);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], 1280);  // a sizeable frame takes 16 px
  f->SetLeft(50);            // a move is no resize
  f->SetWidth(1296);         // nor is the same width
  EXPECT_EQ(seen.size(), 1u);
  // A client height of 720 gives an outer height of 759, so frame and caption add 39 px. This is a
  // real size change, so OnResize fires a second time.
  f->SetClientHeight(720);
  EXPECT_EQ(f->Height(), 759);
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(FormTest, BorderStyleChangesTheClientAreaNotTheBounds) {
  TForm* f = nullptr;
  Application->CreateForm(f);
  f->SetBounds(0, 0, 1296, 759);
  int resizes = 0;
  f->OnResize = [&](TObject*) { ++resizes; };
  // With no border the bounds stay 1296 by 759 and the client area grows to fill them. That counts
  // as one resize.
  f->SetBorderStyle(bsNone);
  EXPECT_EQ(f->Width(), 1296);
  EXPECT_EQ(f->ClientWidth(), 1296);
  EXPECT_EQ(f->ClientHeight(), 759);
  EXPECT_EQ(resizes, 1);
  f->SetBorderStyle(bsDialog);
  // A dialog frame takes 14 px of width, against 16 for a sizeable one.
  EXPECT_EQ(f->ClientWidth(), 1296 - 14);
}

TEST_F(FormTest, ConstraintsHoldTheSize) {
  TForm* f = nullptr;
  Application->CreateForm(f);
  // Setting a minimum width enlarges the current width at once, without waiting for the next
  // resize.
  f->Constraints().SetMinWidth(1280);
  f->Constraints().SetMinHeight(720);
  EXPECT_EQ(f->Width(), 1280);  // applied at once
  // 1024 is below the minimum and is raised to 1280. 768 is above the minimum height of 720 and is
  // kept.
  f->SetWidth(1024);
  f->SetHeight(768);
  EXPECT_EQ(f->Width(), 1280);
  EXPECT_EQ(f->Height(), 768);
}

TEST_F(FormTest, CloseActions) {
  TForm* main = nullptr;
  TForm* f = nullptr;
  Application->CreateForm(main);
  Application->CreateForm(f);
  // The handlers read `action` and `allow` at each Close, so changing them between calls changes
  // what the next close does.
  TCloseAction action = caHide;
  bool allow = false;
  std::vector<QString> log;
  f->OnCloseQuery = [&](TObject*, bool& canClose) {
    log.push_back("query");
    canClose = allow;
  };
  f->OnClose = [&](TObject*, TCloseAction& a) {
    log.push_back("close");
    a = action;
  };
  f->OnHide = [&](TObject*) { log.push_back("hide"); };
  f->Show();
  // OnCloseQuery refuses here, so OnClose never runs and the log gets only "query".
  f->Close();
  EXPECT_TRUE(f->Visible());  // refused
  allow = true;
  action = caNone;
  // The query now allows the close, but caNone makes OnClose's answer a no-op: the form stays
  // shown and no "hide" is logged.
  f->Close();
  EXPECT_TRUE(f->Visible());
  action = caHide;
  // caHide hides the form, and only this path runs OnHide.
  f->Close();
  EXPECT_FALSE(f->Visible());
  EXPECT_EQ(log, (std::vector<QString>{"query", "query", "close", "query", "close", "hide"}));
  action = caFree;
  f->Show();
  // With caFree the form stays alive until Deliver runs the posted work that frees it. Closing a
  // form other than the main one does not end the application.
  f->Close();
  EXPECT_TRUE(Application->IsLiveForm(f));  // freed once the event is over
  Deliver();
  EXPECT_FALSE(Application->IsLiveForm(f));
  EXPECT_FALSE(Application->Terminated());
  main->Show();
  main->Close();  // closing the main form ends the application
  EXPECT_TRUE(Application->Terminated());
}

TEST_F(FormTest, ShowModalReturnsTheModalResultSetByAButton) {
  TForm* main = nullptr;
  TForm* dialog = nullptr;
  Application->CreateForm(main);
  Application->CreateForm(dialog);
  dialog->SetCaption(QStringLiteral("Варновик: Настройки"));
  // A button owned by and placed on the dialog. Its modal result mrOk ends the modal showing when
  // it is clicked.
  auto* ok = new TButton(dialog);
  ok->SetParent(dialog);
  ok->SetModalResult(mrOk);
  std::vector<QString> log;
  dialog->OnShow = [&](TObject*) { log.push_back("show"); };
  dialog->OnClose = [&](TObject*, TCloseAction&) { log.push_back("close"); };
  dialog->OnHide = [&](TObject*) { log.push_back("hide"); };
  // The scripted reply runs while ShowModal is waiting, and at that point the dialog is visible
  // and modal.
  Dialogs().ReplyModal([&](TForm& form) {
    EXPECT_TRUE(form.Visible());
    EXPECT_TRUE(form.Modal());
    vqtest::Click(ok);
  });
  // ShowModal returns the button's result after the dialog has gone through OnClose and OnHide,
  // leaving it hidden.
  EXPECT_EQ(dialog->ShowModal(), mrOk);
  EXPECT_FALSE(dialog->Visible());
  EXPECT_EQ(log, (std::vector<QString>{"show", "close", "hide"}));
  // Each modal showing is recorded with its kind and the form's caption.
  EXPECT_EQ(Dialogs().Last()->kind, QStringLiteral("ShowModal"));
  EXPECT_EQ(Dialogs().Last()->caption, QStringLiteral("Варновик: Настройки"));
  // Close inside a modal showing cancels it; no reply at all does the same.
  Dialogs().ReplyModal([](TForm& form) { form.Close(); });
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
}

TEST_F(FormTest, TimersKeepFiringWhileADialogIsOpen) {
  TForm* main = nullptr;
  Application->CreateForm(main);
  // The timer belongs to the main form. Since Advance(1000) produces 10 ticks, it fires once for
  // each 100 units of virtual time.
  auto* timer = new TTimer(main);
  timer->SetInterval(100);
  int ticks = 0;
  timer->OnTimer = [&](TObject*) { ++ticks; };
  // The reply advances virtual time by 1000 while the box is open. The resulting 10 ticks show
  // that the timer runs during the dialog.
  Dialogs().ReplyWith([&] {
    Advance(1000);
    return mrNo;
  });
  EXPECT_EQ(MessageDlg(QStringLiteral("Вы действительно хотите закончить игру?"), TMsgDlgType::mtCustom, mbYes | mbNo), mrNo);
  EXPECT_EQ(ticks, 10);
  // Unscripted questions are cancelled; OK boxes need no reply.
  EXPECT_EQ(MessageDlg(QStringLiteral("?"), TMsgDlgType::mtCustom, mbYes | mbNo), mrCancel);
  EXPECT_EQ(MessageBox(QStringLiteral("!"), QStringLiteral("c"), MB_OK), IDOK);
  // ReplyText scripts the next InputBox. The InputBox after it has no reply and returns its
  // default text.
  Dialogs().ReplyText(QStringLiteral("Моя база"));
  EXPECT_EQ(InputBox(QStringLiteral("Варновик :: Добавить базу"), QStringLiteral("Введите имя новой базы"), QStringLiteral("x.dat")),
            QStringLiteral("Моя база"));
  EXPECT_EQ(InputBox(QStringLiteral("c"), QStringLiteral("p"), QStringLiteral("x.dat")), QStringLiteral("x.dat"));
  TOpenDialog open;
  // One scripted file makes Execute return true and set FileName. The second Execute has no reply
  // and returns false.
  Dialogs().ReplyFile(QStringLiteral("/tmp/a.dat"));
  EXPECT_TRUE(open.Execute());
  EXPECT_EQ(open.FileName, QStringLiteral("/tmp/a.dat"));
  EXPECT_FALSE(open.Execute());
}

TEST_F(FormTest, AlignedControlsShareTheClientArea) {
  TForm* f = nullptr;
  Application->CreateForm(f);
  f->SetBorderStyle(bsDialog);
  f->SetClientWidth(340);
  f->SetClientHeight(707);
  // Padding of 3 on every side leaves 334 by 701 of the 340 by 707 client area for aligned
  // controls.
  f->Padding().Left = f->Padding().Top = f->Padding().Right = f->Padding().Bottom = 3;
  auto* top = new TGroupBox(f);
  top->SetHeight(222);
  top->SetParent(f);
  top->SetAlign(alTop);
  auto* bottom = new TPanel(f);
  bottom->SetBounds(0, 650, 100, 34);  // design places give the order of the bottom row
  bottom->SetParent(f);
  bottom->SetAlign(alBottom);
  auto* rest = new TGroupBox(f);
  rest->SetParent(f);
  rest->SetAlign(alClient);
  // The status bar aligns to the bottom by itself. Its top of 690 lies below the panel's 650, so
  // it is the lowest control in the bottom row.
  auto* status = new TStatusBar(f);
  status->SetTop(690);
  status->SetParent(f);
  // Worked layout: the top box sits at 3, 3 with width 340 − 6 = 334. The 19 px status bar starts
  // at 685, and the 34 px panel above it at 651. The client box fills from 3 + 222 = 225 down to
  // the panel's top.
  EXPECT_EQ(top->Left(), 3);
  EXPECT_EQ(top->Top(), 3);
  EXPECT_EQ(top->Width(), 334);
  EXPECT_EQ(status->Top(), 707 - 3 - 19);
  EXPECT_EQ(bottom->Top(), 707 - 3 - 19 - 34);
  EXPECT_EQ(rest->Top(), 225);
  EXPECT_EQ(rest->Height(), bottom->Top() - 225);
  bottom->SetVisible(false);  // a hidden control takes no room
  EXPECT_EQ(rest->Height(), status->Top() - 225);
}

TEST_F(FormTest, OpacityAndScreen) {
  TForm* f = nullptr;
  Application->CreateForm(f);
  f->SetAlphaBlend(true);
  // Opacity is held to 255 at most.
  f->SetAlphaBlendValue(300);
  EXPECT_EQ(f->AlphaBlendValue(), 255);
  f->SetAlphaBlendValue(15);
  EXPECT_EQ(f->AlphaBlendValue(), 15);
  // The test screen starts 1920 wide. SetSize changes what centring uses.
  EXPECT_EQ(Screen->Width(), 1920);
  Screen->SetSize(1024, 768);
  f->SetPosition(poScreenCenter);
  f->SetClientWidth(800);
  f->SetClientHeight(600);
  f->Show();
  // On Show, poScreenCenter centres the outer bounds: left = (1024 − Width) / 2 with integer
  // division, and top the same way against 768.
  EXPECT_EQ(f->Left(), (1024 - f->Width()) / 2);
  EXPECT_EQ(f->Top(), (768 - f->Height()) / 2);
}

TEST_F(FormTest, AShowHandlerThatFailsLeavesTheFormHiddenAndShowableAgain) {
  TForm* main = nullptr;
  TForm* form = nullptr;
  Application->CreateForm(main);
  Application->CreateForm(form);
  bool fail = true;
  std::vector<QString> log;
  form->OnShow = [&](TObject*) {
    log.push_back("show");
    if (fail) throw Exception(QStringLiteral("show failed"));
  };
  form->OnHide = [&](TObject*) { log.push_back("hide"); };

  // Shown from an event, as a menu label shows the game screen: the error reaches the default
  // handler, and the form is hidden as before, each time.
  for (int attempt = 0; attempt < 2; ++attempt) {
    // Guarded runs the call as an event would, so the OnShow exception goes to the default handler
    // instead of reaching the test.
    Guarded([&] { form->Show(); });
    EXPECT_FALSE(form->Visible());
    EXPECT_FALSE(form->Widget()->isVisible());
  }
  EXPECT_EQ(HandledExceptions(), (std::vector<QString>{"show failed", "show failed"}));
  // Called directly, ShowModal lets the OnShow exception out. Afterwards the form is neither
  // visible nor modal.
  EXPECT_THROW(form->ShowModal(), Exception);
  EXPECT_FALSE(form->Visible());
  EXPECT_FALSE(form->Modal());
  EXPECT_EQ(log, (std::vector<QString>{"show", "show", "show"})) << "a form never shown is never hidden";

  // Once the handler works, the same form shows, modally too.
  fail = false;
  form->Show();
  EXPECT_TRUE(form->Visible());
  EXPECT_TRUE(form->Widget()->isVisible());
  form->Hide();
  Dialogs().ReplyModal([](TForm& f) {
    EXPECT_TRUE(f.Visible());
    // The reply sets the modal result directly instead of clicking a button.
    f.SetModalResult(mrOk);
  });
  EXPECT_EQ(form->ShowModal(), mrOk);
  EXPECT_FALSE(form->Visible());
}

TEST_F(FormTest, DestroyingTheFormsRunsOnDestroyLastCreatedFirst) {
  std::vector<QString> log;
  TForm* a = nullptr;
  TForm* b = nullptr;
  Application->CreateForm(a);
  Application->CreateForm(b);
  a->OnDestroy = [&](TObject*) { log.push_back("a"); };
  b->OnDestroy = [&](TObject*) { log.push_back("b"); };
  // The label is owned by `a` but parented on `b`, so `b` is destroyed first while the label still
  // lives.
  auto* label = new TLabel(a);
  label->SetParent(b);  // owned by one form, shown on another
  // DestroyComponents frees the forms in reverse order of creation, so OnDestroy runs for `b`
  // before `a`, and the form list ends up empty.
  Application->DestroyComponents();
  EXPECT_EQ(log, (std::vector<QString>{"b", "a"}));
  EXPECT_TRUE(Application->Forms().empty());
}

}  // namespace
