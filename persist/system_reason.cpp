/*
 * Turns a system error number into a Russian reason for the player: a linear search of one table,
 * with a generic text followed by the number for any code the table lacks.
 */
#include "persist/system_reason.h"

#include <cerrno>
#include <string_view>

#include "console/cp1251.h"

namespace {

// One table row: an errno value and the text shown for it; PlayerReason copies the text into the
// string it returns.
struct ReasonRow {
  int code;
  std::string_view text;
};

// The refusals a player can meet while the game reads and writes its folder.
// errno          Reason
constexpr ReasonRow kReasons[] = {
    {0,            "это не обычный файл"_cp},
    {ENOSPC,       "нет места на диске"_cp},
    {EDQUOT,       "исчерпана дисковая квота"_cp},
    {EACCES,       "нет прав доступа"_cp},
    {EPERM,        "операция запрещена"_cp},
    {EROFS,        "диск доступен только для чтения"_cp},
    {ENOENT,       "файл или папка не найдены"_cp},
    {ENOTDIR,      "на пути файла стоит не папка"_cp},
    {EISDIR,       "на месте файла стоит папка"_cp},
    {EEXIST,       "файл уже существует"_cp},
    {ENOTEMPTY,    "папка не пуста"_cp},
    {EBUSY,        "файл занят"_cp},
    {ETXTBSY,      "файл занят"_cp},
    {EIO,          "ошибка ввода-вывода"_cp},
    {EMFILE,       "открыто слишком много файлов"_cp},
    {ENFILE,       "открыто слишком много файлов"_cp},
    {ENAMETOOLONG, "слишком длинное имя файла"_cp},
    {ELOOP,        "слишком много ссылок на пути"_cp},
    {EFBIG,        "файл слишком велик"_cp},
    {ENOMEM,       "не хватает памяти"_cp},
    {EXDEV,        "файл нельзя перенести на другой диск"_cp},
    {EINVAL,       "недопустимое имя или действие"_cp},
};

}  // namespace

// The first row with the code wins, so codes that share a reason, such as EBUSY and ETXTBSY, each
// need a row of their own; a code in no row, say 9999, comes back as the generic prefix followed
// by "9999".
std::string PlayerReason(int code) {
  for (const ReasonRow& row : kReasons)
    if (row.code == code) return std::string(row.text);
  return std::string("системная ошибка "_cp) + std::to_string(code);
}
