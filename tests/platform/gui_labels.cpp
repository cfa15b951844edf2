// The label's automatic size.
#include "support/Harness.h"

#include <QFontMetrics>

namespace {

// Each test gets a label both owned and parented by the form, with its own font. Auto size is on
// unless a test turns it off.
class LabelTest : public vqtest::GuiTest {
protected:
  void SetUp() override {
    GuiTest::SetUp();
    Application->CreateForm(form);
    // As the game screen makes its runtime labels: Arial 12 pt bold, parent and owner the form.
    label = new TLabel(form);
    label->SetParent(form);
    label->Font().SetName(QStringLiteral("ARIAL"));
    label->Font().SetSize(12);
    label->Font().SetStyle(fsBold);
  }
  // The label's own font is used for measuring, giving the sizes auto size is expected to produce.
  int TextWidth(const QString& s) const { return QFontMetrics(label->Font().ToQFont()).horizontalAdvance(s); }
  int LineHeight() const { return QFontMetrics(label->Font().ToQFont()).height(); }
  // The game's placement: top, left, width, height, then the text.
  void Place(int top, int left, int width, int height, const QString& text) {
    label->SetTop(top);
    label->SetLeft(left);
    label->SetWidth(width);
    label->SetHeight(height);
    label->SetCaption(text);
  }
  TForm* form = nullptr;
  TLabel* label = nullptr;
};

TEST_F(LabelTest, TwelvePointsAreSixteenPixels) {
  // A negative height is a pixel size, so 12 pt shows up as a 16 px font.
  EXPECT_EQ(label->Font().Height(), -16);
  EXPECT_EQ(label->Font().Size(), 12);
  EXPECT_EQ(label->Font().ToQFont().pixelSize(), 16);
}

TEST_F(LabelTest, NewTextGrowsFromTheLeftEdge) {
  // The text sets width and height, while left and top stay where they were given.
  Place(15, 763, 201, 20, QStringLiteral("Игрок 1"));
  EXPECT_EQ(label->Left(), 763);
  EXPECT_EQ(label->Top(), 15);
  EXPECT_EQ(label->Width(), TextWidth(QStringLiteral("Игрок 1")));
  EXPECT_EQ(label->Height(), LineHeight());
  label->SetCaption(QStringLiteral("Очень длинное имя игрока"));
  EXPECT_EQ(label->Left(), 763);
  EXPECT_EQ(label->Width(), TextWidth(QStringLiteral("Очень длинное имя игрока")));
}

TEST_F(LabelTest, RightAlignedKeepsItsRightEdge) {
  label->SetAlignment(taRightJustify);
  // Right-justified: the right edge stays at 776 + 176 = 952 while the width follows each new
  // text.
  Place(43, 776, 176, 25, QStringLiteral("1000"));
  EXPECT_EQ(label->Left() + label->Width(), 776 + 176);
  EXPECT_EQ(label->Width(), TextWidth(QStringLiteral("1000")));
  Place(43, 776, 176, 25, QStringLiteral("-250000"));
  EXPECT_EQ(label->Left() + label->Width(), 776 + 176);
  EXPECT_EQ(label->Width(), TextWidth(QStringLiteral("-250000")));
}

TEST_F(LabelTest, SameTextAgainKeepsTheSizeLastGiven) {
  label->SetAlignment(taCenter);
  Place(15, 763, 201, 20, QStringLiteral("Вася"));
  ASSERT_LT(label->Width(), 201);
  // The caption does not change, so auto size does not run again, and the 201 by 20 bounds just
  // given stay.
  Place(15, 763, 201, 20, QStringLiteral("Вася"));
  EXPECT_EQ(label->Left(), 763);
  EXPECT_EQ(label->Width(), 201);
  EXPECT_EQ(label->Height(), 20);
}

TEST_F(LabelTest, FixedSizeLabelKeepsItsBounds) {
  // With auto size off, the bounds given are kept whatever the text.
  label->SetAutoSize(false);
  Place(10, 20, 94, 65, QStringLiteral("20"));
  EXPECT_EQ(label->Width(), 94);
  EXPECT_EQ(label->Height(), 65);
}

TEST_F(LabelTest, EmptyTextIsOneLineHigh) {
  label->SetCaption(QStringLiteral("x"));
  // An empty caption is measured as a single space, one line high.
  label->SetCaption(QString());
  EXPECT_EQ(label->Height(), LineHeight());
  EXPECT_EQ(label->Width(), TextWidth(QStringLiteral(" ")));
}

TEST_F(LabelTest, FontChangeResizes) {
  label->SetCaption(QStringLiteral("Вопрос"));
  const int before = label->Width();
  // Changing the font size measures the label again at once.
  label->Font().SetSize(24);
  EXPECT_GT(label->Width(), before);
  EXPECT_EQ(label->Width(), TextWidth(QStringLiteral("Вопрос")));
}

// The TV screen's question: one line up to the maximum width, then wrapped at it.
TEST_F(LabelTest, MaximumWidthThenWrapGrowsDownward) {
  label->Constraints().SetMaxWidth(300);
  const QString text = QStringLiteral("Какой город стоит на семи холмах и был столицей великой империи?");
  ASSERT_GT(TextWidth(text), 300);
  label->SetCaption(text);
  // The maximum width caps auto size: a longer line is held to 300 px and stays one line high.
  EXPECT_EQ(label->Width(), 300);
  EXPECT_EQ(label->Height(), LineHeight());
  // Wrap on, auto size off, width 300, then auto size on again: the label is measured wrapped at
  // 300 and grows downward to at least two lines.
  label->SetWordWrap(true);
  label->SetAutoSize(false);
  label->SetWidth(300);
  label->SetAutoSize(true);
  EXPECT_EQ(label->Width(), 300);
  EXPECT_GT(label->Height(), 2 * LineHeight() - 1);
  // A short text on one line takes its own width again.
  label->SetCaption(QStringLiteral("Да"));
  // A short caption on one line takes its own narrower width again.
  EXPECT_EQ(label->Width(), TextWidth(QStringLiteral("Да")));
}

TEST_F(LabelTest, ParentFontAndColourUntilSetOwn) {
  form->Font().SetName(QStringLiteral("Tahoma"));
  form->Font().SetColor(clWhite);
  form->SetColor(clBlack);
  auto* inherits = new TLabel(form);
  inherits->SetParent(form);
  // A new label takes the parent's font and colour and follows later changes to them, such as
  // height −48.
  EXPECT_EQ(inherits->Font().Name(), QStringLiteral("Tahoma"));
  EXPECT_EQ(inherits->Font().Color(), clWhite);
  EXPECT_EQ(inherits->Color(), clBlack);
  form->Font().SetHeight(-48);
  EXPECT_EQ(inherits->Font().Height(), -48);
  // Setting its own font in SetUp turned ParentFont off, so this label keeps Arial.
  EXPECT_FALSE(label->ParentFont());  // set its own above
  EXPECT_EQ(label->Font().Name(), QStringLiteral("ARIAL"));
}

TEST_F(LabelTest, DeletingALabelTakesItOffItsOwnerAndParent) {
  const int owned = form->ComponentCount(), shown = form->ControlCount();
  delete label;
  label = nullptr;
  // Deleting the label takes one off the form's component count and one off its control count.
  EXPECT_EQ(form->ComponentCount(), owned - 1);
  EXPECT_EQ(form->ControlCount(), shown - 1);
}

}  // namespace
