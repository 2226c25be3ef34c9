#pragma once
// Internal: the keyed connection shared by all logical handles on one file.

#include "backend.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace kalvento::data {

class Database;

struct DatabaseShared {
    std::unique_ptr<Connection> connection;
    QString path;     // canonical path, key of the registry
    QString password; // kept to refuse a second open with another password
    int openHandles = 0;
    // The open transaction levels, outermost first: false for the engine transaction begun
    // here, true for a savepoint.
    std::vector<bool> ebenen;
    // Work waiting for the end of the outermost transaction (log rows).
    std::vector<std::function<void(Database&)>> nachTransaktion;
};

} // namespace kalvento::data
