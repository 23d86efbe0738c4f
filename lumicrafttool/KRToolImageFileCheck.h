#pragma once

#include <QString>

// Whether an image file is whole, from its first and last bytes: a JPEG must end with its
// end-of-image marker and a PNG with its end chunk (within the file's last bytes, which may carry
// padding). The image readers draw a file cut off in the middle with its missing part filled in and
// report success, so a print would show a damaged picture without a word. Other formats are left to
// their readers. The file is opened without blocking and only when it is a regular file.
namespace KRToolImageFileCheck {

bool isWhole(const QString& path);

}  // namespace KRToolImageFileCheck
