/*
 * Runs the monster form, maximized, inside the Qt application's event loop.
 */
#include <QApplication>

#include "monster_form.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  MonsterForm form;
  form.showMaximized();
  return app.exec();
}
