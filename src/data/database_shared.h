#pragma once
// Internal: the keyed connection shared by all logical handles on one file.

#include "backend.h"

#include <QString>
#include <memory>

namespace kalvento::data {

struct DatabaseShared {
    std::unique_ptr<Connection> connection;
    QString path;     // canonical path, key of the registry
    QString password; // kept to refuse a second open with another password
    int openHandles = 0;
};

} // namespace kalvento::data
