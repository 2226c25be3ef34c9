// The work report editor: the positions on tab 1 and the overview on tab 3.
#include "arbeitsbericht.h"
#include "arbeitspositionen.h"
#include "datensatznavigation.h"
#include "eingabehilfen.h"
#include "eingabepruefung.h"
#include "frmarbeitszeit.h"
#include "kundenfunktionen.h"
#include "listenansicht.h"
#include "meldungsdienst.h"
#include "pflichtfelder.h"
#include "sitzung.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace kalvento::data;
using namespace kalvento::shell;

namespace kalvento::workreports {

// Columns of the overview list on tab 3. Each entry gives the field name, the header text, a width
// and optionally an alignment, with the numeric columns right-aligned. The order must match the
// six values that UebersichtFuellen passes for each row.
QList<Listenspalte> UebersichtSpalten() {
    return {
        {QStringLiteral("Position"), QStringLiteral("Pos."), 700, Qt::AlignRight},
        {QStringLiteral("AnzahlStunden"), QStringLiteral("Anzahl"), 1000, Qt::AlignRight},
        {QStringLiteral("Stundenlohn"), QStringLiteral("Stundenlohn"), 1300, Qt::AlignRight},
        {QStringLiteral("Taetigkeit"), QStringLiteral("Tätigkeit"), 2600},
        {QStringLiteral("Kostenmit"), QStringLiteral("Mit Berechnung"), 1600, Qt::AlignRight},
        {QStringLiteral("KostenOhne"), QStringLiteral("Ohne Berechnung"), 1600, Qt::AlignRight}};
}

namespace {

// An invalid or null value, such as a database NULL, shows as an empty field rather than as 0.
QString ZahlText(const QVariant& wert) {
    return wert.isValid() && !wert.isNull() ? ZahlAnzeigen(wert.toDouble()) : QString();
}

// Works like ZahlText, but formats the number with ZweiStellen.
QString ZweiStellenText(const QVariant& wert) {
    return wert.isValid() && !wert.isNull() ? ZweiStellen(wert.toDouble()) : QString();
}

// The position number typed into the field, refused with a message when it is empty or no
// whole number of 1 to 32767.
std::optional<int> PositionLesen(QLineEdit* feld) {
    // Empty input gets its own message and the focus back. Any other text goes to GanzzahlLesen
    // with the bounds 1 and Int16Max, and an empty optional from it means the input was refused
    // there.
    if (feld->text().trimmed().isEmpty()) {
        Meldung(QStringLiteral("Bitte geben Sie die Nummer der Position ein (1 bis 32767)."),
                Symbol::Fehler);
        feld->setFocus();
        return std::nullopt;
    }
    const auto nummer = GanzzahlLesen(feld, QStringLiteral("Position"), 1, Int16Max);
    if (!nummer)
        return std::nullopt;
    return int(*nummer);
}

} // namespace

// Closes the previous recordset and opens a snapshot of the current report's positions, selected
// by year and number and sorted by position. Saving and deleting call this afterwards so the list
// and the navigation show the current rows.
void frmArbeitszeit::PositionslisteOeffnen() {
    m_positionen.Close();
    m_positionen = m_db.OpenRecordset(QStringLiteral("SELECT * FROM Arbeitspositionen WHERE "
                                                     "ArbeitsJahr = ? AND ArbeitsNr = ? "
                                                     "ORDER BY Position"),
                                      dbOpenSnapshot, 0, {Jahr(), Nummer()});
    // The navigation works on m_positionen, so it is refreshed only after the new recordset is in
    // place.
    m_navigation->aktualisieren();
}

// Copies the current row of m_positionen into tab 1. The field index maps to 0 position, 1 hours,
// 2 begin, 3 end, 4 Mit, 5 Ohne, 6 activity and 7 hourly wage. It ends by marking the shown values
// as the unchanged state.
void frmArbeitszeit::PositionAnzeigen() {
    const Recordset& p = m_positionen;
    auto feld = [&p](const char* name) { return p.Fields(QString::fromLatin1(name)); };
    txtArbeitsposition[0]->setText(feld("Position").toString());
    txtArbeitsposition[1]->setText(ZahlText(feld("AnzahlStunden")));
    const QVariant datum = feld("Datum");
    // The date may arrive as a date value or as text. Text is read from its first ten characters
    // as an ISO yyyy-MM-dd date, so any time part after them is cut off. If neither form works,
    // the field stays empty.
    QDate tag = datum.toDate();
    if (!tag.isValid())
        tag = QDate::fromString(datum.toString().left(10), Qt::ISODate);
    txtArbeitsDatum->setText(tag.isValid() ? tag.toString(QStringLiteral("dd.MM.yyyy"))
                                           : QString());
    // left(5) keeps hh:mm, so "08:30:00" shows as "08:30".
    txtArbeitsposition[2]->setText(feld("Beginn").toString().left(5));
    txtArbeitsposition[3]->setText(feld("Ende").toString().left(5));
    txtArbeitsposition[4]->setText(ZahlText(feld("Kostenmit")));
    txtArbeitsposition[5]->setText(ZweiStellenText(feld("KostenOhne")));
    txtArbeitsposition[6]->setText(feld("Taetigkeit").toString());
    txtArbeitsposition[7]->setText(ZweiStellenText(feld("Stundenlohn")));
    m_aenderungen.positionMerken();
}

// Clears fields 1 to 6 only. The position number (0) and the hourly wage (7) keep their values, so
// the wage carries over to the next entry.
void frmArbeitszeit::PositionsfelderLeeren(bool zeitenVorbelegen) {
    for (int i = 1; i <= 6; ++i)
        txtArbeitsposition[i]->clear();
    if (zeitenVorbelegen) {
        txtArbeitsposition[2]->setText(QStringLiteral("00:00"));
        txtArbeitsposition[3]->setText(QStringLiteral("00:00"));
    }
}

void frmArbeitszeit::UhrzeitPruefen(QLineEdit* feld) {
    if (UhrzeitGueltig(feld->text()))
        return;
    Meldung(QStringLiteral("Bitte eine gültige Uhrzeit verwenden!"), Symbol::Fehler);
    feld->clear();
    feld->setFocus();
}

// On leaving Mit, Ohne is set to hours minus Mit, with empty or unreadable text counted as 0. For
// example, 8 hours with 6 charged gives 2. Mit above the hours gives a negative value, which
// PositionSpeichern accepts down to -1e5. Nothing is computed while the field is read-only.
void frmArbeitszeit::MitVerlassen() {
    if (txtArbeitsposition[4]->isReadOnly())
        return;
    const double stunden = DezimalzahlAusText(txtArbeitsposition[1]->text()).value_or(0);
    const double mit = DezimalzahlAusText(txtArbeitsposition[4]->text()).value_or(0);
    txtArbeitsposition[5]->setText(ZahlAnzeigen(stunden - mit));
}

// Text that does not parse as a number stays as typed. A number is rewritten with two decimals.
void frmArbeitszeit::LohnVerlassen() {
    if (txtArbeitsposition[7]->isReadOnly())
        return;
    if (const auto lohn = DezimalzahlAusText(txtArbeitsposition[7]->text()))
        txtArbeitsposition[7]->setText(ZweiStellen(*lohn));
}

// Checks run in a fixed order: lock, customer, required fields, position number, DatenPruefen,
// times, then numeric ranges. The first failure returns before anything is written.
void frmArbeitszeit::PositionSpeichern() {
    if (gesperrt()) {
        Meldung(GesperrtText(), Symbol::Information);
        return;
    }
    if (KundenNr() == 0) {
        Meldung(QStringLiteral("Bitte wählen Sie zuerst einen Kunden aus."), Symbol::Fehler);
        return;
    }
    // The "to" date is required only while chkTageseingeschaften[0] is unchecked. A true result
    // from PflichtfelderPruefen stops the save.
    QList<QWidget*> pflicht{txtDatumVon};
    if (!chkTageseingeschaften[0]->isChecked())
        pflicht << txtDatumBis;
    for (int i : {1, 4, 5, 7, 6})
        pflicht << txtArbeitsposition[i];
    if (PflichtfelderPruefen(pflicht))
        return;
    const auto position = PositionLesen(txtArbeitsposition[0]);
    if (!position || !DatenPruefen(true))
        return;
    // Begin and end may stay empty. Only non-empty, invalid text is refused, and UhrzeitPruefen
    // then shows the message and clears that field.
    for (int i : {2, 3}) {
        QLineEdit* zeit = txtArbeitsposition[i];
        if (!zeit->text().trimmed().isEmpty() && !UhrzeitGueltig(zeit->text())) {
            UhrzeitPruefen(zeit);
            return;
        }
    }
    // Hours and Mit must be 0 to 1e5, Ohne -1e5 to 1e5 because it is hours minus Mit, and the wage
    // 0 to 1e7.
    const auto stunden = DezimalzahlLesen(txtArbeitsposition[1], QStringLiteral("Anzahl"), 0, 1e5);
    if (!stunden)
        return;
    const auto mit = DezimalzahlLesen(txtArbeitsposition[4], QStringLiteral("Mit"), 0, 1e5);
    if (!mit)
        return;
    const auto ohne = DezimalzahlLesen(txtArbeitsposition[5], QStringLiteral("Ohne"), -1e5, 1e5);
    if (!ohne)
        return;
    const auto lohn = DezimalzahlLesen(txtArbeitsposition[7], QStringLiteral("Lohn"), 0, 1e7);
    if (!lohn)
        return;

    Arbeitsposition p;
    p.position = *position;
    // An unreadable date is stored as an invalid QDate rather than refused.
    p.datum = DatumAusText(txtArbeitsDatum->text()).value_or(QDate());
    p.beginn = UhrzeitNormal(txtArbeitsposition[2]->text());
    p.ende = UhrzeitNormal(txtArbeitsposition[3]->text());
    p.anzahlStunden = *stunden;
    p.kostenMit = *mit;
    p.kostenOhne = *ohne;
    p.stundenlohn = *lohn;
    p.taetigkeit = txtArbeitsposition[6]->text();
    const QString klasse = cmbProjektNr->currentText().trimmed();
    // An empty class text stores 0. Any other text is looked up for the current customer.
    p.klassenID = klasse.isEmpty() ? 0 : masterdata::FindeSchulKlassenID(KundenNr(), klasse);

    // Number 0 means the report has not been stored yet. ArbeitsberichtAnlegen returns the new
    // number, which is shown in the header. The status becomes StatusErfasst, and the saved header
    // becomes the baseline for change tracking.
    if (Nummer() == 0) {
        // The first position: number, header and position in one transaction.
        const int nummer = ArbeitsberichtAnlegen(Jahr(), KopfAusFeldern(), p, AktuellerAnwender);
        txtArbeitsberichtNr->setText(QString::number(nummer));
        m_kopfAngelegt = true;
        m_status = StatusErfasst;
        Freigeben();
        m_aenderungen.kopfMerken();
    } else {
        ArbeitsPositionSpeichern(Nummer(), Jahr(), p);
    }

    // Prepares the next entry. The position goes up by one, so 3 becomes 4. The fields are cleared
    // without the time presets, and a valid date moves forward one day.
    txtArbeitsposition[0]->setText(QString::number(p.position + 1));
    PositionsfelderLeeren(false);
    txtArbeitsposition[1]->setFocus();
    if (p.datum.isValid())
        txtArbeitsDatum->setText(p.datum.addDays(1).toString(QStringLiteral("dd.MM.yyyy")));
    // The prepared empty entry becomes the baseline, so it does not count as an unsaved change.
    m_aenderungen.positionMerken();
    PositionslisteOeffnen();
}

// Beeps and does nothing while the report has no number. After a confirmed and successful delete
// it clears the fields and moves a readable date on by one day, as a save does, then reloads the
// list.
void frmArbeitszeit::PositionLoeschen() {
    if (Nummer() == 0) {
        QApplication::beep();
        return;
    }
    if (gesperrt()) {
        Meldung(GesperrtText(), Symbol::Information);
        return;
    }
    const auto position = PositionLesen(txtArbeitsposition[0]);
    if (!position)
        return;
    if (!Frage(QStringLiteral("Löschen der Arbeitsposition: ") + QString::number(*position) +
                   QStringLiteral(" bestätigen!"),
               true))
        return;
    // A failed delete returns with the fields unchanged.
    if (!ArbeitsPositionLoeschen(Nummer(), Jahr(), *position))
        return;
    PositionsfelderLeeren(false);
    if (const auto datum = DatumAusText(txtArbeitsDatum->text()))
        txtArbeitsDatum->setText(datum->addDays(1).toString(QStringLiteral("dd.MM.yyyy")));
    PositionslisteOeffnen();
}

// Reads the rows and totals fresh through ArbeitsPositionenLesen instead of from m_positionen. The
// row values follow the column order of UebersichtSpalten, and the two labels take their texts
// from the same result.
void frmArbeitszeit::UebersichtFuellen() {
    lvTable->clear();
    txtHilfstext->clear();
    const Positionsuebersicht u = ArbeitsPositionenLesen(Nummer(), Jahr());
    const QList<Listenspalte> spalten = UebersichtSpalten();
    for (const Positionszeile& z : u.zeilen)
        ListenzeileAnhaengen(lvTable, spalten,
                             {QString::number(z.position), ZahlAnzeigen(z.anzahlStunden),
                              ZweiStellen(z.stundenlohn), z.taetigkeit, ZweiStellen(z.kostenMit),
                              ZweiStellen(z.kostenOhne)});
    lblStunden->setText(GesamtstundenText(u));
    lblSumme->setText(SummenText(u));
}

} // namespace kalvento::workreports
