/*
 * Builds the monster editor window, with a text editor on the left and a fixed-width scrolling
 * panel of labelled fields on the right, and a button below the panel. The Add helpers append a
 * label and a widget to panel_ in the order they are called, so the order of calls in the
 * constructor is the order on screen. Pressing the button turns the current field values into
 * record text through RecordLines and Attrz, puts that text in the editor and moves the monster
 * number on. The character and colour fields drive a preview label. Closing the window asks for
 * confirmation while the editor holds a record that is not on the clipboard.
 */
#include "monster_form.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <iterator>

namespace {

constexpr int kPanelWidth = 300;

// One entry per ability check box: the object name it gets, the caption shown beside it, and the
// power of two that the box adds to Attrz when checked.
struct Ability {
  const char* name;     // the check box
  const char* caption;
  int bit;              // its value in Attrz
};

// In the order of their bits, which is the order the designers read them.
const Ability kAbilities[] = {
    {"CheckBox1", "Монстр может поднимать предметы", 1},
    {"CheckBox2", "Монстр - живое создание", 2},
    {"CheckBox3", "Монстр - растение", 4},
    {"CheckBox4", "Монстр может брызгаться кровью", 8},
    {"CheckBox5", "Монстр видим", 16},
    {"CheckBox11", "Монстр может открывать двери", 32},
    {"CheckBox6", "Монстр закрывает двери", 64},
    {"CheckBox7", "Монстр проходит через авт-дв.", 128},
    {"CheckBox8", "Монстр может пролезать в окна", 256},
    {"CheckBox9", "Монстр несет с собой предмет", 512},
    {"CheckBox10", "Монстр несет с собой золото", 1024},
};

// A number field or a list that takes the mouse wheel only when it has the focus: a wheel
// turned over the form scrolls it instead of changing whatever passes under the pointer.
template <class Field>
class Focused : public Field {
 public:
  // StrongFocus lets a click or Tab give the field focus, which the wheel filter below then
  // requires.
  explicit Focused(QWidget* parent) : Field(parent) { this->setFocusPolicy(Qt::StrongFocus); }

 protected:
  // Without focus the event is ignored rather than handled, so Qt hands it to the parent chain and
  // the enclosing QScrollArea scrolls.
  void wheelEvent(QWheelEvent* event) override {
    if (this->hasFocus()) Field::wheelEvent(event);
    else event->ignore();  // passes on to the scrolling panel
  }
};

// The colours of the list, in its order, as the classic text console shows them.
const char* const kListColours[] = {"#000000", "#0000AA", "#00AA00", "#00AAAA", "#AA0000", "#AA00AA",
                                    "#AA5500", "#AAAAAA", "#555555", "#5555FF", "#55FF55", "#55FFFF",
                                    "#FF5555", "#FF55FF", "#FFFF55", "#FFFFFF"};

// The game's icon, as a PNG.
constexpr unsigned char kIconPng[] = {
#include "icon_png.inc"
};

// Starts from the platform's fixed-pitch system font, and sets the TypeWriter hint so a monospace
// family is still preferred if that font is replaced. Size is in pixels, so the preview glyph
// keeps the same height whatever the screen's DPI.
QFont MonospaceFont(int pixelSize, bool bold) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setStyleHint(QFont::TypeWriter);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

}  // namespace

// All widgets are parented to central or one of its children, so the window owns them and deletes
// them with itself.
MonsterForm::MonsterForm(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle("Bestiarist");
  auto* central = new QWidget(this);
  auto* layout = new QHBoxLayout(central);

  SynEdit1 = new QPlainTextEdit(central);
  SynEdit1->setObjectName("SynEdit1");
  SynEdit1->setFont(MonospaceFont(13, false));
  SynEdit1->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Stretch factor 1 gives the editor all the width the fixed-width side panel leaves over.
  layout->addWidget(SynEdit1, 1);

  // The fields scroll; the button stays under them, always in sight.
  auto* side = new QWidget(central);
  side->setObjectName("Panel1");
  side->setFixedWidth(kPanelWidth + 24);
  auto* sideLayout = new QVBoxLayout(side);
  sideLayout->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(side);
  // With a resizable widget the inner panel follows the viewport's width, and the horizontal bar
  // is switched off so the fields only scroll vertically.
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* inner = new QWidget(scroll);
  // panel_ must exist before any Add call below, because each helper parents its widgets to
  // panel_->parentWidget() (the inner widget) and appends to this layout.
  panel_ = new QVBoxLayout(inner);
  scroll->setWidget(inner);
  sideLayout->addWidget(scroll, 1);
  layout->addWidget(side);

  eName = AddEdit("eName", "Название", 255);
  eNum = AddSpin("eNum", "Номер", 1, 65535, 1);
  eHealth = AddSpin("eHealth", "Здоровье", 1, 65535, 1);
  eExpa = AddSpin("eExpa", "Опыт за убийство", 1, 65535, 1);
  eStrength = AddSpin("eStrength", "Сила атаки", 0, 65535, 1);
  eRasseyannost = AddSpin("eRasseyannost", "Рассеянность ", 1, 65535, 1);
  eNyuh = AddSpin("eNyuh", "Нюх (чем больше, тем хуже)", 1, 255, 1);
  eSluh = AddSpin("eSluh", "Слух (чем больше, тем хуже)", 1, 255, 1);
  // A maximum length of 1 keeps the glyph to a single character, which is what the preview label
  // and the record's Character entry show.
  eCharacter = AddEdit("eCharacter", "Символ монстра", 1);
  eCharColor = AddList("eCharColor", "Цвет символа",
                       {"Black", "Blue", "Green", "Cyan", "Red", "Magenta", "Brown", "LightGray", "DarkGray",
                        "LightBlue", "LightGreen", "LightCyan", "LightRed", "LightMagenta", "Yellow", "White"});
  // The preview sits straight after the colour list so the glyph and colour pickers stay next to
  // what they change.
  lTest = new QLabel(inner);
  lTest->setObjectName("lTest");
  lTest->setAlignment(Qt::AlignCenter);
  lTest->setFont(MonospaceFont(24, true));
  lTest->setMinimumHeight(40);
  lTest->setAutoFillBackground(true);
  panel_->addWidget(lTest);
  eProtect_base = AddSpin("eProtect_base", "Базовая защита (Примитив)", 0, 65535, 1);
  eProtect_fire = AddSpin("eProtect_fire", "Защита от огня (Bows, Fire, Shells, Roc)", 0, 65535, 1);
  eProtect_electric = AddSpin("eProtect_electric", "Защита от электричества (Electric, Cell)", 0, 65535, 1);
  eProtect_psi = AddSpin("eProtect_psi", "Пси - защита", 0, 65535, 1);
  eChance_blood = AddSpin("eChance_blood", "Шанс пустить кровь", 0, 255, 1);
  eChance_bolen = AddSpin("eChance_bolen", "Шанс заразить", 0, 255, 1);
  eAIModel = AddList("eAIModel", "Модель интеллекта",
                     {"AIHuman", "AIGrib", "AIGhoul", "AIWorm", "AIBomzh", "AICat", "AIDog", "AIIdiot", "AIFarmer"});
  eDeathType = AddList("eDeathType", "Модель смерти", {"DDeath", "DBloodDeath", "DAllBloodDeath", "DDisappear", "DLopnul"});
  eVoiceStrength = AddSpin("eVoiceStrength", "Сила издаваемого шума", 0, 65535, 1);
  eZapahStrength = AddSpin("eZapahStrength", "Запах после монстра", 0, 65535, 1);
  eSex = AddList("eSex", "Род", {"Male", "Female", "Other"});
  eItem = AddSpin("eItem", "Предмет с монстром", -32767, 2147483647, 0);
  eCount = AddSpin("eCount", "Количество", -32767, 2147483647, 0);
  AddAbilities();
  // The stretch takes up the spare height, so a short list of fields stays packed at the top of
  // the scroll area.
  panel_->addStretch(1);
  // The button is parented to the side panel and added to sideLayout, outside the scroll area, so
  // it never scrolls away.
  Button1 = new QPushButton("Сгенерить код монстра", side);
  Button1->setObjectName("Button1");
  sideLayout->addWidget(Button1);

  connect(eCharacter, &QLineEdit::textChanged, this, [this] { eCharacterChange(); });
  connect(eCharColor, &QComboBox::currentIndexChanged, this, [this] { eCharColorChange(); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  setCentralWidget(central);
  // Called once by hand because no change signal fires for the initial index 0; without it the
  // preview would have no colours until the user picked one.
  eCharColorChange();
  QPixmap icon;
  // The icon is only set if the embedded PNG decodes; otherwise the window keeps the default icon.
  if (icon.loadFromData(kIconPng, sizeof kIconPng)) setWindowIcon(QIcon(icon));
  // The default asks the user. The member is public, so code that creates the form may replace it,
  // and closeEvent calls it only when an uncopied record would be lost.
  ConfirmClose = [this] {
    return QMessageBox::question(this, "Bestiarist", "Запись монстра не скопирована из редактора. Закрыть?") ==
           QMessageBox::Yes;
  };
}

// The label is parented to the same inner widget as the fields so it scrolls with them.
void MonsterForm::AddLabel(const QString& text) { panel_->addWidget(new QLabel(text, panel_->parentWidget())); }

// The range is set before the value because a spin box clamps setValue to its current range, which
// is 0..99 by default. Setting the value first would turn the initial 1 of eNum into 1 but would
// clamp any initial value above 99.
QSpinBox* MonsterForm::AddSpin(const char* name, const QString& label, int minimum, int maximum, int initial) {
  AddLabel(label);
  auto* spin = new Focused<QSpinBox>(panel_->parentWidget());
  spin->setObjectName(name);
  spin->setRange(minimum, maximum);
  spin->setValue(initial);
  panel_->addWidget(spin);
  return spin;
}

QComboBox* MonsterForm::AddList(const char* name, const QString& label, const QStringList& items) {
  AddLabel(label);
  auto* list = new Focused<QComboBox>(panel_->parentWidget());
  list->setObjectName(name);
  // Non-editable means currentText is always one of the listed item names, which RecordLines
  // writes out as is.
  list->setEditable(false);  // only the listed items can be chosen
  list->addItems(items);
  panel_->addWidget(list);
  return list;
}

QLineEdit* MonsterForm::AddEdit(const char* name, const QString& label, int maxLength) {
  AddLabel(label);
  auto* edit = new QLineEdit(panel_->parentWidget());
  edit->setObjectName(name);
  edit->setMaxLength(maxLength);
  panel_->addWidget(edit);
  return edit;
}

// Each ability's bit is stored on its check box as the "attrzBit" property, so Attrz reads the
// bits from the widgets rather than from the table.
void MonsterForm::AddAbilities() {
  AddLabel("Способности");
  for (const Ability& ability : kAbilities) {
    auto* box = new QCheckBox(ability.caption, panel_->parentWidget());
    box->setObjectName(ability.name);
    box->setProperty("attrzBit", ability.bit);
    panel_->addWidget(box);
    // mid(8) drops the eight characters of "CheckBox", so "CheckBox11" gives 11 and goes into slot
    // 10. The eleven names cover 1..11 once each, so every slot of abilities_ gets filled.
    const int number = QString(ability.name).mid(8).toInt();
    abilities_[number - 1] = box;
  }
}

// The preview label mirrors the one-character field; an empty field leaves only the coloured
// background.
void MonsterForm::eCharacterChange() { lTest->setText(eCharacter->text()); }

// The glyph in the chosen colour, on the game's brown 0x00005BB7 (0x00BBGGRR: red B7,
// green 5B, blue 00).
void MonsterForm::eCharColorChange() {
  // currentIndex is -1 when the list has nothing selected, and clamp turns that into 0. Otherwise
  // the index maps straight onto the colour table: index 6, "Brown", gives "#AA5500".
  const int chosen = std::clamp(eCharColor->currentIndex(), 0, static_cast<int>(std::size(kListColours)) - 1);
  lTest->setStyleSheet(QString("QLabel { background-color: #B75B00; color: %1; }").arg(kListColours[chosen]));
}

// A record made but not yet copied out of the editor would be lost with the window.
void MonsterForm::closeEvent(QCloseEvent* event) {
  // Treated as copied when the editor is empty or when the clipboard text contains the whole
  // record, so copying the record together with surrounding text also counts.
  const QString record = SynEdit1->toPlainText();
  const bool copied = record.isEmpty() || QGuiApplication::clipboard()->text().contains(record);
  if (copied || ConfirmClose()) event->accept();
  else event->ignore();
}

// The bits are distinct powers of two, so the sum equals their OR. With CheckBox2 and CheckBox11
// checked the result is 2 + 32 = 34.
int MonsterForm::Attrz() const {
  int sum = 0;
  for (const QCheckBox* box : abilities_)
    if (box->isChecked()) sum += box->property("attrzBit").toInt();
  return sum;
}

// Spin boxes have no prefix or suffix here, so text() is the bare number, and the lists give their
// item names. The record opens with "    (" and closes with "    )", and each entry line is
// indented six spaces. The w1/w2 entries are always written as 0, and the last entry, Attrz, has
// no trailing semicolon.
QStringList MonsterForm::RecordLines() const {
  const QString indent = "      ";
  return {
      "    (",
      indent + "Name: '" + eName->text() + "'; Montype: " + eNum->text() + ";",
      indent + "Health: " + eHealth->text() + "; Expa: " + eExpa->text() + ";",
      indent + "Strength: " + eStrength->text() + "; Rasseyannost: " + eRasseyannost->text() +
          "; Nyuh: " + eNyuh->text() + "; Sluh: " + eSluh->text() + ";",
      indent + "Character: '" + eCharacter->text() + "'; CharColor: " + eCharColor->currentText() + ";",
      indent + "Protect_base: " + eProtect_base->text() + "; Protect_fire: " + eProtect_fire->text() +
          "; Protect_electric: " + eProtect_electric->text() + "; Protect_psi: " + eProtect_psi->text() + ";",
      indent + "Chance_blood: " + eChance_blood->text() + "; Chance_bolen: " + eChance_bolen->text() + ";",
      indent + "Intellect: " + eAIModel->currentText() + "; Death: " + eDeathType->currentText() + ";",
      indent + "ZapahStrength: " + eZapahStrength->text() + "; VoiceStrength: " + eVoiceStrength->text() + ";",
      indent + "Sex: " + eSex->currentText() + "; Item: " + eItem->text() + "; Count: " + eCount->text() + ";",
      indent + "w1Min: 0; w1Max: 0; w2Min: 0; w2Max: 0;",
      indent + "Attrz: " + QString::number(Attrz()),
      "    )",
  };
}

void MonsterForm::Button1Click() {
  // Clearing also drops the undo history, so the previous record cannot come back.
  SynEdit1->clear();
  // The lines are joined with '\n', and setPlainText replaces whatever the editor held.
  SynEdit1->setPlainText(RecordLines().join('\n'));
  SynEdit1->document()->clearUndoRedoStacks();
  // The number goes up by one so the next record starts with a fresh number. At 65535 the spin box
  // clamps it and the number stays put.
  eNum->setValue(eNum->value() + 1);
}
