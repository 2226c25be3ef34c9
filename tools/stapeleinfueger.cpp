/*
 * Collects the rows of one table and writes them as multi-row INSERTs once m_stapel rows are
 * buffered. The statement for a full batch is prepared once, kept in m_voll and reused. The
 * remainder at abschliessen gets a one-off statement sized to the leftover rows.
 */
#include "stapeleinfueger.h"

#include "database.h"

#include <algorithm>

namespace kalvento::installation {

Stapeleinfueger::Stapeleinfueger(data::Database& ziel, const QString& tabelle,
                                 const QStringList& spalten, int hoechstensWerte)
    : m_ziel(ziel), m_tabelle(tabelle), m_spalten(spalten),
      m_stapel(std::clamp(hoechstensWerte / int(qMax<qsizetype>(spalten.size(), 1)), 1, 250)) {}

void Stapeleinfueger::zeile(QVariantList werte) {
    m_puffer.append(std::move(werte));
    // Writing exactly at the full size keeps m_voll's placeholder count matching the buffer every
    // time it is reused.
    if (m_puffer.size() == m_stapel)
        schreiben(m_voll);
}

void Stapeleinfueger::abschliessen() {
    std::unique_ptr<data::Statement> rest;
    if (!m_puffer.isEmpty())
        schreiben(rest);
}

void Stapeleinfueger::schreiben(std::unique_ptr<data::Statement>& anweisung) {
    // One "(?, …)" group is built for each buffered row, so a statement fits only a buffer of that
    // same size.
    if (!anweisung) {
        QStringList zeile;
        for (qsizetype i = 0; i < m_spalten.size(); ++i)
            zeile.append("?");
        const QString werte = "(" + zeile.join(", ") + ")";
        QStringList alle;
        for (qsizetype i = 0; i < m_puffer.size(); ++i)
            alle.append(werte);
        anweisung = m_ziel.Prepare("INSERT INTO " + m_tabelle + " (" + m_spalten.join(", ") +
                                   ") VALUES " + alle.join(", "));
    }
    // The statement is reset before rebinding. Indexes run from 1 across all rows in order.
    anweisung->reset();
    int index = 1;
    for (const QVariantList& werte : std::as_const(m_puffer))
        for (const QVariant& wert : werte)
            anweisung->bind(index++, wert);
    anweisung->step();
    m_puffer.clear();
}

} // namespace kalvento::installation
