#pragma once
// The coded failure of the data layer: an engine error number as the program tests it
// (3021 no current row, 3022 duplicate key, 3024 file missing, 3051 file locked,
// 3201 related header row required, 3704 data source closed, ...) and a text.

#include <QString>
#include <stdexcept>

namespace kalvento::data {

namespace Fehlernummer {
constexpr int KeinAktuellerDatensatz = 3021;
constexpr int DoppelterSchluessel = 3022;
constexpr int DateiNichtGefunden = 3024;
constexpr int DateiGesperrt = 3051;
constexpr int ZuWenigParameter = 3061;
constexpr int DatensatzGeloescht = 3167;
constexpr int DatenGeaendert = 3197;
constexpr int LoeschenVerweigert = 3200; // rows of another table still refer to this row
constexpr int KopfsatzFehlt = 3201;
constexpr int KeinAktualisierungsmodus = 3020;
constexpr int NichtAktualisierbar = 3027;
constexpr int FeldNichtGefunden = 3265;
constexpr int SyntaxFehler = 3075;
constexpr int PflichtwertFehlt = 3314;
constexpr int GueltigkeitsregelVerletzt = 3317;
constexpr int WertAusserhalbBereich = 3349; // numeric field overflow
constexpr int DatenquelleGeschlossen = 3704;
constexpr int FalschesKennwort = 3031;
constexpr int NummernkreisErschoepft = 3350;
} // namespace Fehlernummer

class DbError : public std::runtime_error {
public:
    DbError(int nummer, const QString& text)
        : std::runtime_error(text.toStdString()), m_nummer(nummer), m_text(text) {}
    int nummer() const noexcept { return m_nummer; }
    const QString& text() const noexcept { return m_text; }

private:
    int m_nummer;
    QString m_text;
};

} // namespace kalvento::data
