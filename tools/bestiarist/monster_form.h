// The bestiarist's window: a panel of the fields of one monster record on the right and,
// filling the rest, the editor that receives the record as source text for the monster table.
#pragma once

#include <QMainWindow>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QVBoxLayout;

class MonsterForm : public QMainWindow {
 public:
  explicit MonsterForm(QWidget* parent = nullptr);

  // The three events of the form.
  void eCharacterChange();
  void eCharColorChange();
  void Button1Click();

  // The record text for the current fields, one line per entry.
  QStringList RecordLines() const;
  // The sum of the ability bits that are checked.
  int Attrz() const;
  // Asked when the window closes with a record not copied out: true lets it close.
  std::function<bool()> ConfirmClose;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QSpinBox* AddSpin(const char* name, const QString& label, int minimum, int maximum, int initial);
  QComboBox* AddList(const char* name, const QString& label, const QStringList& items);
  QLineEdit* AddEdit(const char* name, const QString& label, int maxLength);
  void AddLabel(const QString& text);
  void AddAbilities();

  QVBoxLayout* panel_;
  QPlainTextEdit* SynEdit1;
  QLineEdit* eName;
  QSpinBox* eNum;
  QSpinBox* eHealth;
  QSpinBox* eExpa;
  QSpinBox* eStrength;
  QSpinBox* eRasseyannost;
  QSpinBox* eNyuh;
  QSpinBox* eSluh;
  QLineEdit* eCharacter;
  QComboBox* eCharColor;
  QLabel* lTest;
  QSpinBox* eProtect_base;
  QSpinBox* eProtect_fire;
  QSpinBox* eProtect_electric;
  QSpinBox* eProtect_psi;
  QSpinBox* eChance_blood;
  QSpinBox* eChance_bolen;
  QComboBox* eAIModel;
  QComboBox* eDeathType;
  QSpinBox* eVoiceStrength;
  QSpinBox* eZapahStrength;
  QComboBox* eSex;
  QSpinBox* eItem;
  QSpinBox* eCount;
  std::array<QCheckBox*, 11> abilities_;  // CheckBox1..CheckBox11
  QPushButton* Button1;
};
