#pragma once

#include <QString>

typedef struct zip_error zip_error_t;

// A French explanation of a libzip error, naming the system's cause where
// there is one.
namespace ZipError {

QString text(zip_error_t* error);
QString text(int zipCode, int systemCode = 0);

} // namespace ZipError
