/*
 * Maps system errors to text for the user: JapaneseSystemReason gives Japanese for common errno
 * values. The error_code overloads use it when the code's default condition is generic, and fall
 * back to the system message.
 */
#include "core/io/SystemReason.h"

#include <cerrno>

namespace orvel {

std::string JapaneseSystemReason(int errorNumber) {
  switch (errorNumber) {
    case ENOENT: return "ファイルまたはフォルダがありません";
    case EACCES: return "アクセスが拒否されました";
    case EPERM: return "この操作は許されていません";
    case ENOSPC: return "ディスクに空きがありません";
#ifdef EDQUOT
    case EDQUOT: return "ディスクの使用量の上限を超えました";
#endif
    case EISDIR: return "ファイルではなくフォルダです";
    case ENOTDIR: return "途中にフォルダでないものがあります";
    case EROFS: return "読み取り専用の場所です";
    case EEXIST: return "同じ名前のものがすでにあります";
    case ENAMETOOLONG: return "名前が長すぎます";
    case EFBIG: return "ファイルが大きすぎます";
    case EIO: return "読み書きの途中で装置のエラーが起きました";
    case EMFILE:
    case ENFILE: return "開いているファイルが多すぎます";
    case ELOOP: return "リンクが多すぎるか、循環しています";
    case EBUSY: return "使用中です";
    case ENOTEMPTY: return "フォルダが空ではありません";
    case ENOMEM: return "メモリが足りません";
    default: return {};
  }
}

std::string SystemReason(const std::error_code& error) {
  // A Windows code has its errno equivalent as its generic condition.
  const std::error_condition condition = error.default_error_condition();
  if (condition.category() == std::generic_category()) {
    std::string text = JapaneseSystemReason(condition.value());
    if (!text.empty()) return text;
  }
  return error.message();
}

std::string SystemReason(int errorNumber) {
  return SystemReason(std::error_code(errorNumber, std::generic_category()));
}

// A FileError whose code is 0 keeps its own reason text.
std::string SystemReason(const FileError& error) { return error.code ? SystemReason(error.code) : error.reason; }

}  // namespace orvel
