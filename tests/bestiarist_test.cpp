/*
 * Qt Test cases for MonsterForm, a form that writes a monster record as text into its editor. Each
 * case makes its own form, finds controls by object name through Control, sets them as a user
 * would and checks the editor text, the limits of the spin boxes and lists, the layout, the
 * mouse-wheel behaviour and the question asked on closing. Button1, whether clicked or called
 * through Button1Click, writes the record using the current eNum and then raises eNum by one,
 * which several cases check.
 */
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QApplication>
#include <QWheelEvent>
#include <QtTest>

#include "monster_form.h"

class BestiaristTest : public QObject {
  Q_OBJECT

 private:
  // findChild searches every descendant by type and object name; qFatal stops the whole run
  // instead of failing one case, so a renamed control is reported at once.
  template <typename T>
  T* Control(MonsterForm& form, const char* name) {
    T* control = form.findChild<T*>(name);
    if (!control) qFatal("no control %s", name);
    return control;
  }
  void SetSpin(MonsterForm& form, const char* name, int value) { Control<QSpinBox>(form, name)->setValue(value); }
  // findText gives -1 for an unknown item and setCurrentIndex(-1) leaves no item selected, so a
  // misspelt item makes a text comparison fail later rather than crash.
  void Pick(MonsterForm& form, const char* name, const char* item) {
    QComboBox* list = Control<QComboBox>(form, name);
    list->setCurrentIndex(list->findText(item));
  }
  QString EditorText(MonsterForm& form) { return Control<QPlainTextEdit>(form, "SynEdit1")->toPlainText(); }

 private slots:
  // The expected text fixes the field order, the indentation, the quotes around Name and
  // Character, the zero w1 and w2 fields, ZapahStrength printed before VoiceStrength, and Attrz 50
  // for CheckBox2, 5 and 11; eNum moves from 12 to 13.
  void FilledFormGivesTheExactRecord() {
    MonsterForm form;
    Control<QLineEdit>(form, "eName")->setText("Крыса-мутант");
    SetSpin(form, "eNum", 12);
    SetSpin(form, "eHealth", 30);
    SetSpin(form, "eExpa", 150);
    SetSpin(form, "eStrength", 5);
    SetSpin(form, "eRasseyannost", 3);
    SetSpin(form, "eNyuh", 20);
    SetSpin(form, "eSluh", 40);
    Control<QLineEdit>(form, "eCharacter")->setText("r");
    Pick(form, "eCharColor", "Brown");
    SetSpin(form, "eProtect_base", 2);
    SetSpin(form, "eProtect_fire", 0);
    SetSpin(form, "eProtect_electric", 7);
    SetSpin(form, "eProtect_psi", 9);
    SetSpin(form, "eChance_blood", 25);
    SetSpin(form, "eChance_bolen", 10);
    Pick(form, "eAIModel", "AIDog");
    Pick(form, "eDeathType", "DBloodDeath");
    SetSpin(form, "eVoiceStrength", 60);
    SetSpin(form, "eZapahStrength", 80);
    Pick(form, "eSex", "Female");
    SetSpin(form, "eItem", -5);
    SetSpin(form, "eCount", 3);
    Control<QCheckBox>(form, "CheckBox2")->setChecked(true);
    Control<QCheckBox>(form, "CheckBox5")->setChecked(true);
    Control<QCheckBox>(form, "CheckBox11")->setChecked(true);
    QTest::mouseClick(Control<QPushButton>(form, "Button1"), Qt::LeftButton);

    const QString expected =
        "    (\n"
        "      Name: 'Крыса-мутант'; Montype: 12;\n"
        "      Health: 30; Expa: 150;\n"
        "      Strength: 5; Rasseyannost: 3; Nyuh: 20; Sluh: 40;\n"
        "      Character: 'r'; CharColor: Brown;\n"
        "      Protect_base: 2; Protect_fire: 0; Protect_electric: 7; Protect_psi: 9;\n"
        "      Chance_blood: 25; Chance_bolen: 10;\n"
        "      Intellect: AIDog; Death: DBloodDeath;\n"
        "      ZapahStrength: 80; VoiceStrength: 60;\n"
        "      Sex: Female; Item: -5; Count: 3;\n"
        "      w1Min: 0; w1Max: 0; w2Min: 0; w2Max: 0;\n"
        "      Attrz: 50\n"
        "    )";
    QCOMPARE(EditorText(form), expected);
    QCOMPARE(Control<QSpinBox>(form, "eNum")->value(), 13);
  }

  // 2047 is 2^11 − 1, the total that eleven distinct one-bit values give; splitting into lines
  // makes the check match the whole Attrz line.
  void AllAbilitiesGive2047() {
    MonsterForm form;
    for (int i = 1; i <= 11; ++i)
      Control<QCheckBox>(form, QString("CheckBox%1").arg(i).toLatin1().constData())->setChecked(true);
    form.Button1Click();
    QVERIFY(EditorText(form).split('\n').contains("      Attrz: 2047"));
  }

  // The second click replaces the record instead of appending one, takes Montype 2 from the eNum
  // the first click left, and leaves the editor with no undo step; the quote inside O'Brien is not
  // escaped.
  void SecondClickReplacesTheFirstRecord() {
    MonsterForm form;
    Control<QLineEdit>(form, "eName")->setText("O'Brien");  // copied as it stands
    form.Button1Click();
    form.Button1Click();
    const QString text = EditorText(form);
    QCOMPARE(text.count("Montype:"), 1);
    QVERIFY(text.contains("Name: 'O'Brien'; Montype: 2;"));
    QCOMPARE(Control<QSpinBox>(form, "eNum")->value(), 3);
    QVERIFY(!Control<QPlainTextEdit>(form, "SynEdit1")->document()->isUndoAvailable());
  }

  // eCharacter keeps only the first typed character, the preview starts in black, the default
  // colour, and follows the chosen colour on a fixed brown background.
  void PreviewShowsTheGlyphInTheChosenColour() {
    MonsterForm form;
    QLabel* preview = Control<QLabel>(form, "lTest");
    QTest::keyClicks(Control<QLineEdit>(form, "eCharacter"), "Zq");
    QCOMPARE(Control<QLineEdit>(form, "eCharacter")->text(), QString("Z"));  // one character at most
    QCOMPARE(preview->text(), QString("Z"));
    QVERIFY(preview->styleSheet().contains("color: #000000"));
    Pick(form, "eCharColor", "LightRed");
    QCOMPARE(preview->text(), QString("Z"));
    QVERIFY(preview->styleSheet().contains("color: #FF5555"));
    QVERIFY(preview->styleSheet().contains("background-color: #B75B00"));  // the game's brown
  }

  // The editor's window carries the game's icon.
  void WindowHasTheGamesIcon() {
    MonsterForm form;
    QVERIFY(!form.windowIcon().isNull());
  }

  // A record made and not copied out of the editor is not lost without a question.
  void ClosingAsksWhileARecordIsNotCopied() {
    // ConfirmClose is replaced by a counter that always refuses: closing with no record succeeds
    // without asking, after a click the question is asked once and refused, and once the clipboard
    // holds the editor text the form closes without asking again.
    MonsterForm form;
    int asked = 0;
    form.ConfirmClose = [&] {
      ++asked;
      return false;
    };
    form.show();
    QVERIFY(form.close());  // nothing made yet
    form.show();
    Control<QPushButton>(form, "Button1")->click();
    QVERIFY(!form.close());
    QCOMPARE(asked, 1);
    QGuiApplication::clipboard()->setText(EditorText(form));
    QVERIFY(form.close());
    QCOMPARE(asked, 1);
  }

  void SpinRangesAndInitialValues() {
    struct Expect {
      const char* name;
      int minimum, maximum, initial;
    };
    MonsterForm form;
    // eNyuh and eSluh stop at 255, eItem and eCount alone may be negative and start at 0, and
    // every other spin box starts at 1.
    for (const Expect& e : {Expect{"eNum", 1, 65535, 1}, Expect{"eHealth", 1, 65535, 1},
                            Expect{"eExpa", 1, 65535, 1}, Expect{"eStrength", 0, 65535, 1},
                            Expect{"eRasseyannost", 1, 65535, 1}, Expect{"eNyuh", 1, 255, 1},
                            Expect{"eSluh", 1, 255, 1}, Expect{"eProtect_base", 0, 65535, 1},
                            Expect{"eProtect_fire", 0, 65535, 1}, Expect{"eProtect_electric", 0, 65535, 1},
                            Expect{"eProtect_psi", 0, 65535, 1}, Expect{"eChance_blood", 0, 255, 1},
                            Expect{"eChance_bolen", 0, 255, 1}, Expect{"eVoiceStrength", 0, 65535, 1},
                            Expect{"eZapahStrength", 0, 65535, 1}, Expect{"eItem", -32767, 2147483647, 0},
                            Expect{"eCount", -32767, 2147483647, 0}}) {
      QSpinBox* spin = Control<QSpinBox>(form, e.name);
      QCOMPARE(spin->minimum(), e.minimum);
      QCOMPARE(spin->maximum(), e.maximum);
      QCOMPARE(spin->value(), e.initial);
    }
    for (auto [list, first] : {std::pair{"eCharColor", "Black"}, std::pair{"eAIModel", "AIHuman"},
                               std::pair{"eDeathType", "DDeath"}, std::pair{"eSex", "Male"}}) {
      QComboBox* combo = Control<QComboBox>(form, list);
      QCOMPARE(combo->currentText(), QString(first));
      QVERIFY(!combo->isEditable());
    }
    QCOMPARE(Control<QComboBox>(form, "eCharColor")->count(), 16);
    QCOMPARE(Control<QLineEdit>(form, "eName")->maxLength(), 255);
  }

  void ButtonStaysInSightOnALowWindow() {
    MonsterForm form;
    // At 500 pixels high, the button's rectangle, mapped into the form's coordinates, must lie
    // wholly inside the form.
    form.resize(1200, 500);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QPushButton* button = Control<QPushButton>(form, "Button1");
    const QRect inForm(button->mapTo(&form, QPoint(0, 0)), button->size());
    QVERIFY(button->isVisible());
    QVERIFY(form.rect().contains(inForm));
  }

  void WheelChangesANumberOnlyWithFocus() {
    MonsterForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QSpinBox* health = Control<QSpinBox>(form, "eHealth");
    auto turnWheel = [&] {
      const QPointF at(health->width() / 2.0, health->height() / 2.0);
      // An angle delta of 120 is one notch upwards; with focus elsewhere health stays at 1, and
      // with focus it rises to 2.
      QWheelEvent wheel(at, health->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
      QApplication::sendEvent(health, &wheel);
    };
    Control<QLineEdit>(form, "eName")->setFocus();
    turnWheel();
    QCOMPARE(health->value(), 1);
    health->setFocus();
    QVERIFY(health->hasFocus());
    turnWheel();
    QCOMPARE(health->value(), 2);
  }

  void WheelChangesAListOnlyWithFocus() {
    MonsterForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QComboBox* model = Control<QComboBox>(form, "eAIModel");
    auto turnWheel = [&] {
      const QPointF at(model->width() / 2.0, model->height() / 2.0);
      // A delta of -120 is one notch downwards; once the list has focus it moves from AIHuman to
      // the next item, AIGrib.
      QWheelEvent wheel(at, model->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
      QApplication::sendEvent(model, &wheel);
    };
    Control<QLineEdit>(form, "eName")->setFocus();
    turnWheel();
    QCOMPARE(model->currentText(), QString("AIHuman"));
    model->setFocus();
    turnWheel();
    QCOMPARE(model->currentText(), QString("AIGrib"));
  }

  void TypedNumbersAreTaken() {
    MonsterForm form;
    QSpinBox* health = Control<QSpinBox>(form, "eHealth");
    // selectAll makes the typed 777 replace the initial 1, and the record must carry it although
    // focus never leaves the spin box.
    health->selectAll();
    QTest::keyClicks(health, "777");
    form.Button1Click();
    QVERIFY(EditorText(form).contains("      Health: 777; Expa: 1;"));
  }
};

// QTEST_MAIN supplies main with its application object, and the .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(BestiaristTest)
#include "bestiarist_test.moc"
