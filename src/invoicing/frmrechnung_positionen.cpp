// The invoice editor: the positions on tab 1, the travel costs on tab 2 and the overview on
// tab 3.
#include "datensatznavigation.h"
#include "frmrechnung.h"
#include "listenansicht.h"
#include "logbuch.h"
#include "meldungsdienst.h"
#include "modfunktionen.h"
#include "pflichtfelder.h"
#include "rechnungsbetrag.h"
#include "rechnungspositionen.h"
#include "sitzung.h"
#include "zahlfelder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

using namespace kalvento::data;
using namespace kalvento::shell;

namespace kalvento::invoicing {

namespace {
// Item data role under which each overview row keeps the full activity text on its first column,
// since the visible column shows it with line breaks turned into spaces.
constexpr int TaetigkeitRolle = Qt::UserRole + 1;
// Upper limit on the length of the activity text; PositionSpeichern refuses longer text before
// anything is stored.
constexpr int MaxTaetigkeit = 8000;
} // namespace

// Each entry gives the field name, the heading, a width and, optionally, an alignment; the order
// must match the six values each row passes in UebersichtFuellen.
QList<Listenspalte> UebersichtSpalten() {
    return {{QStringLiteral("Position"), QStringLiteral("Pos."), 700, Qt::AlignRight},
            {QStringLiteral("AnzahlStunden"), QStringLiteral("Anzahl"), 1000, Qt::AlignRight},
            {QStringLiteral("Stundenlohn"), QStringLiteral("Lohn"), 1300, Qt::AlignRight},
            {QStringLiteral("Taetigkeit"), QStringLiteral("Tätigkeit"), 3600},
            {QStringLiteral("Rabatt"), QStringLiteral("Rabatt"), 1000, Qt::AlignRight},
            {QStringLiteral("Gesamt"), QStringLiteral("Gesamt"), 1400, Qt::AlignRight}};
}

// The old record set is closed before the new snapshot replaces it, and the navigation is
// refreshed afterwards so its buttons fit the new rows.
void frmRechnung::PositionslisteOeffnen() {
    m_positionen.Close();
    m_positionen = m_db.OpenRecordset(QStringLiteral("SELECT * FROM RechnungsPositionen WHERE "
                                                     "RechnungsJahr = ? AND RechnungsNr = ? "
                                                     "ORDER BY Position"),
                                      dbOpenSnapshot, 0, {Jahr(), Nummer()});
    m_navigation->aktualisieren();
}

// Copies the current record of m_positionen into the fields, then calls positionMerken so the
// shown values become the baseline against which later edits are compared.
void frmRechnung::PositionAnzeigen() {
    const Recordset& p = m_positionen;
    auto feld = [&p](const char* name) { return p.Fields(QString::fromLatin1(name)); };
    txtRechnungsposition[0]->setText(feld("Position").toString());
    // The order maps to fields 1 to 4, the same indexes PositionSpeichern reads as quantity, wage,
    // day rate and discount.
    const char* const spalten[] = {"AnzahlStunden", "Stundenlohn", "Tagespauschale", "Rabatt"};
    for (int i = 0; i < 4; ++i)
        txtRechnungsposition[i + 1]->setText(FeldZahl(ZahlAusWert(feld(spalten[i]))));
    chkEingenschaften[1]->setChecked(feld("TagesPauschaleJN").toBool());
    txtRechnungsposition[5]->setText(feld("Waehrung").toString());
    txtTaetigkeit->setPlainText(feld("Taetigkeit").toString());
    SatzSetzen(ZahlAusWert(feld("MwSt")).text());
    Freigeben();
    m_aenderungen.positionMerken();
}

// Quantity and wage are left empty so the required-field check catches them, while day rate and
// discount start at 0,00 in decimal-comma form; the checkboxes and the VAT rate keep their state.
void frmRechnung::PositionsfelderLeeren(int naechste) {
    txtRechnungsposition[0]->setText(QString::number(naechste));
    txtRechnungsposition[1]->clear();
    txtRechnungsposition[2]->clear();
    txtRechnungsposition[3]->setText(QStringLiteral("0,00"));
    txtRechnungsposition[4]->setText(QStringLiteral("0,00"));
    txtRechnungsposition[5]->setText(QStringLiteral("€"));
    txtTaetigkeit->clear();
}

void frmRechnung::PositionSpeichern() {
    if (gesperrt()) {
        Meldung(GesperrtText(), Symbol::Information);
        return;
    }
    // Number 0 means no invoice exists yet, so this save must also create the header.
    const bool neu = Nummer() == 0;
    // Everything is checked before a number is drawn, so a refusal uses none.
    if (neu) {
        // A true result means a required field is empty; switching to tab 0 shows the header
        // fields that are missing.
        if (PflichtfelderPruefen({cmbKunde, txtArbeitsberichtsNr})) {
            ssTab->setCurrentIndex(0);
            return;
        }
        if (!KopfangabenPruefen())
            return;
    }
    const bool tage = chkEingenschaften[1]->isChecked();
    QLineEdit* const* f = txtRechnungsposition.data();
    // Which amount is required depends on the day-rate checkbox: when it is checked, the day rate
    // in f[3] is required, otherwise the wage in f[2].
    if (PflichtfelderPruefen({f[1], tage ? f[3] : f[2], txtTaetigkeit}))
        return;
    // An empty result ends the save. The allowed ranges are 0 to 99999 for the quantity, 0 to
    // 9999999 for wage and day rate, and 0 to 100 for the discount.
    const auto anzahl = DezimalLesen(f[1], QStringLiteral("Anzahl"), Dezimal(0), Dezimal(99999));
    if (!anzahl)
        return;
    const auto lohn = DezimalLesen(f[2], QStringLiteral("Lohn"), Dezimal(0), Dezimal(9999999));
    if (!lohn)
        return;
    const auto pauschale =
        DezimalLesen(f[3], QStringLiteral("Tagespauschale"), Dezimal(0), Dezimal(9999999));
    if (!pauschale)
        return;
    const auto rabatt = DezimalLesen(f[4], QStringLiteral("Rabatt"), Dezimal(0), Dezimal(100));
    if (!rabatt)
        return;
    if (txtTaetigkeit->toPlainText().size() > MaxTaetigkeit) {
        Meldung(QStringLiteral("Die Tätigkeit ist %1 Zeichen lang; erlaubt sind höchstens %2 "
                               "Zeichen. Es wurde nichts gespeichert.")
                    .arg(txtTaetigkeit->toPlainText().size())
                    .arg(MaxTaetigkeit),
                Symbol::Fehler);
        txtTaetigkeit->setFocus();
        return;
    }

    Rechnungsposition p;
    // Empty or non-numeric text gives toInt 0, which becomes position 1.
    p.position = qMax(1, f[0]->text().toInt());
    p.anzahl = *anzahl;
    p.stundenlohn = *lohn;
    p.tagespauschale = *pauschale;
    p.tagespauschaleJN = tage;
    p.rabatt = *rabatt;
    p.waehrung = f[5]->text().trimmed();
    p.taetigkeit = txtTaetigkeit->toPlainText();
    // The VAT rate is only set when chkEingenschaften[3] is checked; otherwise a default Dezimal
    // is stored.
    p.mwst =
        chkEingenschaften[3]->isChecked() ? KopfSatzAusWert(cmbMwSt->currentText()) : Dezimal();

    if (neu) {
        // Number, header and first position in one transaction.
        try {
            // The new number is written into txtRechnungsNr, and the HoechstePosition call further
            // down reads it back through Nummer().
            const int nummer = RechnungAnlegen(Jahr(), KopfAusFeldern(), p, AktuellerAnwender);
            txtRechnungsNr->setText(QString::number(nummer));
        } catch (const DbError& fehler) {
            // Any other database error is logged and reported, and the method returns with the
            // fields still filled in.
            if (fehler.nummer() == Fehlernummer::DateiGesperrt)
                throw; // the boundary offers to try again
            FehlerProtokollieren(fehler, QStringLiteral("Rechnung konnte nicht angelegt werden"),
                                 QStringLiteral("RechnungskopfAnlegen"));
            Meldung(QStringLiteral("Die Rechnung konnte nicht angelegt werden. Es wurde nichts "
                                   "gespeichert und keine Rechnungsnummer verbraucht.\n") +
                        fehler.text(),
                    Symbol::Fehler);
            return;
        }
        // These steps run only after the creation succeeded; kopfMerken takes the stored header as
        // the new baseline.
        m_status = StatusErfasst;
        Freigeben();
        m_aenderungen.kopfMerken();
    } else {
        RechnungspositionSpeichern(Nummer(), Jahr(), p);
    }
    // The next free number: a saved position in the middle never leads to overwriting the
    // one after it unseen.
    PositionsfelderLeeren(HoechstePosition(Nummer(), Jahr()) + 1);
    m_aenderungen.positionMerken();
    f[1]->setFocus();
    if (m_modus == QStringLiteral("Bearbeiten"))
        NeuePositionZeigen();
}

void frmRechnung::NeuePositionZeigen() {
    // The fields hold a new position behind the stored ones: "<<" and ">>" lead to the
    // first and the last stored one, from where the navigation walks as usual.
    PositionslisteOeffnen();
    // With no stored rows, all four buttons are disabled; otherwise only "<<" and ">>" are
    // enabled.
    const bool zeilen = m_positionen.RecordCount() > 0;
    m_navigation->knopf(Datensatznavigation::Erster)->setEnabled(zeilen);
    m_navigation->knopf(Datensatznavigation::Vorheriger)->setEnabled(false);
    m_navigation->knopf(Datensatznavigation::Naechster)->setEnabled(false);
    m_navigation->knopf(Datensatznavigation::Letzter)->setEnabled(zeilen);
}

void frmRechnung::PositionLoeschen() {
    // Deleting needs an existing invoice; without one, the only feedback is a beep.
    if (Nummer() == 0) {
        QApplication::beep();
        return;
    }
    if (gesperrt()) {
        Meldung(GesperrtText(), Symbol::Information);
        return;
    }
    // The position to delete is taken from the field, so it is whatever number is shown there.
    const int position = txtRechnungsposition[0]->text().toInt();
    // A false result is reported to the user and written to the log book as a missing current
    // record; the fields stay unchanged.
    if (!RechnungspositionLoeschen(Nummer(), Jahr(), position)) {
        Meldung(QStringLiteral("Fehler beim löschen der Rechnungsposition!"), Symbol::Fehler);
        LogbuchSchreiben(Fehlernummer::KeinAktuellerDatensatz,
                         QStringLiteral("Kein aktueller Datensatz."),
                         QStringLiteral("Fehler beim löschen der Rechnungsposition"),
                         QStringLiteral("RechnungspositionenLoeschen"));
        return;
    }
    // As after saving, the fields are prefilled with the next free position number.
    PositionsfelderLeeren(HoechstePosition(Nummer(), Jahr()) + 1);
    if (m_modus == QStringLiteral("Bearbeiten"))
        NeuePositionZeigen();
}

// Travel costs are saved only for an invoice that already exists and is not locked; the trip count
// must lie between 1 and 999, the kilometre rate between 0 and 1000, and the kilometres between 0
// and 1000000.
void frmRechnung::FahrkostenHinzufuegen() {
    if (Nummer() == 0) {
        QApplication::beep();
        return;
    }
    if (gesperrt()) {
        Meldung(GesperrtText(), Symbol::Information);
        return;
    }
    const auto fahrten = DezimalLesen(txtFahrkosten[0], QStringLiteral("Anzahl der Fahrten"),
                                      Dezimal(1), Dezimal(999), Dezimal(1), 0);
    if (!fahrten)
        return;
    const auto betrag = DezimalLesen(txtFahrkosten[1], QStringLiteral("Kilometer-Betrag"),
                                     Dezimal(0), Dezimal(1000));
    if (!betrag)
        return;
    const auto kilometer = DezimalLesen(txtFahrkosten[2], QStringLiteral("Gefahrene Kilometer"),
                                        Dezimal(0), Dezimal(1000000), Dezimal(), 2);
    if (!kilometer)
        return;
    Rechnungsfahrkosten k;
    k.anzahlFahrten = *fahrten;
    k.kilometerbetrag = *betrag;
    k.gefahreneKilometer = *kilometer;
    k.positionstext = txtFahrkosten[3]->text();
    k.tag = cmbTag->currentText();
    k.monat = cmbMonat->currentText();
    RechnungFahrkostenSpeichern(Nummer(), Jahr(), k);
    // After the save, the first property checkbox is set, and in Bearbeiten mode the header list
    // is reloaded for this number.
    chkEingenschaften[0]->setChecked(true);
    if (m_modus == QStringLiteral("Bearbeiten"))
        KopflisteOeffnen(Nummer());
}

// Clears the list and the help text first, so a refill never keeps old rows; without an invoice
// number an empty overview is shown instead of a database read.
void frmRechnung::UebersichtFuellen() {
    lvTable->clear();
    txtHilfstext->clear();
    const Rechnungsuebersicht u =
        Nummer() == 0 ? Rechnungsuebersicht() : RechnungsuebersichtLesen(m_db, Nummer(), Jahr());
    const QList<Listenspalte> spalten = UebersichtSpalten();
    for (const Uebersichtszeile& z : u.zeilen) {
        QString kurz = z.taetigkeit;
        // Line breaks are replaced by spaces so a multi-line activity fits on one row.
        kurz.replace('\n', ' ');
        QTreeWidgetItem* zeile = ListenzeileAnhaengen(
            lvTable, spalten,
            {QString::number(z.position), z.anzahl.text(), Zahlformat(z.satz), kurz,
             Zahlformat(z.rabatt) + QStringLiteral(" %"), z.gesamt.zahl()});
        zeile->setData(0, TaetigkeitRolle, z.taetigkeit);
    }
    // The extra row is added only when travel-cost text exists; its amount is the travel price
    // from the totals.
    if (!u.fahrkostentext.isEmpty()) {
        // The charged travel costs are part of the totals, so the list shows them too.
        QTreeWidgetItem* zeile =
            ListenzeileAnhaengen(lvTable, spalten,
                                 {QString(), QString(), QString(), u.fahrkostentext, QString(),
                                  u.betrag.fahrpreis.zahl()});
        zeile->setData(0, TaetigkeitRolle, u.fahrkostentext);
    }
    // Both labels come from the same totals as the rows, and the tooltip adds the text for the VAT
    // rates.
    lblStunden->setText(GesamtanzahlText(u.betrag));
    lblSumme->setText(SummenText(u.betrag));
    lblSumme->setToolTip(SaetzeText(u.betrag));
}

} // namespace kalvento::invoicing
