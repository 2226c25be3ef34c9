#pragma once
// The coded failure of the data layer: an engine error number as the program tests it
// (3021 no current row, 3022 duplicate key, 3024 file missing, 3051 file locked,
// 3201 related header row required, 3704 data source closed, ...) and a text. An error of
// the engine also keeps the engine's own code and extended code for the log.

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
constexpr int UngueltigesArgument = 3001;
constexpr int KeineTransaktion = 3034; // commit or rollback without an open transaction
constexpr int TabelleNichtGefunden = 3078;
constexpr int NichtAktualisierbaresFeld = 3164;
// An engine failure the program has no number of its own for (its engine code is kept
// beside it). One number for all of them, so none is mistaken for a number the program
// tests, such as 3021 "no current row".
constexpr int DatenbankFehler = 3146;
} // namespace Fehlernummer

class DbError : public std::runtime_error {
public:
    DbError(int nummer, const QString& text, int engineCode = 0, int engineExtended = 0)
        : std::runtime_error(text.toStdString()), m_nummer(nummer), m_text(text),
          m_engineCode(engineCode), m_engineExtended(engineExtended) {}
    int nummer() const noexcept { return m_nummer; }
    const QString& text() const noexcept { return m_text; }
    // The engine's primary and extended result code; 0 when the error is the program's own.
    int engineCode() const noexcept { return m_engineCode; }
    int engineExtended() const noexcept { return m_engineExtended; }

private:
    int m_nummer;
    QString m_text;
    int m_engineCode;
    int m_engineExtended;
};

} // namespace kalvento::data
