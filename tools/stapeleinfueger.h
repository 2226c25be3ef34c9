#pragma once
// Writing many rows of one table with several rows to a statement: on a server each
// statement is a round trip over the network, and on the file each statement into a table
// with rules (sperren.sql) costs a statement journal.

#include "backend.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace kalvento::data {
class Database;
}

namespace kalvento::installation {

// The most values one statement may bind on the file (its engine's limit).
constexpr int DateiHoechstensWerte = 999;

class Stapeleinfueger {
public:
    // At most hoechstensWerte values and 250 rows to a statement.
    Stapeleinfueger(data::Database& ziel, const QString& tabelle, const QStringList& spalten,
                    int hoechstensWerte);

    // Keeps the row; a full statement's rows are written at once.
    void zeile(QVariantList werte);
    // Writes the rows kept.
    void abschliessen();

private:
    void schreiben(std::unique_ptr<data::Statement>& anweisung);

    data::Database& m_ziel;
    QString m_tabelle;
    QStringList m_spalten;
    int m_stapel;
    QList<QVariantList> m_puffer;
    std::unique_ptr<data::Statement> m_voll; // the statement for a full batch, kept
};

} // namespace kalvento::installation
