#include "frmerloeskonten.h"

#include "eingabepruefung.h"
#include "funktionsauswahl.h"
#include "meldungsdienst.h"
#include "pflichtfelder.h"
#include "schreibfehler.h"
#include "sitzung.h"
#include "verwendung.h"

#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace kalvento::data;
using namespace kalvento::shell;

namespace kalvento::masterdata {

frmErloeskonten::frmErloeskonten(QWidget* parent)
    : Codetabellenfenster(QStringLiteral("Erlöskonten"),
                          QStringLiteral("SELECT * FROM Erloeskonten ORDER BY ErloeskontoID"),
                          QStringLiteral("ErloeskontoID"), {QStringLiteral("Hinzufügen")},
                          {QStringLiteral("Bearbeiten"), QStringLiteral("Löschen")}, parent) {
    txtErloeskonto[0] = Zeile(QStringLiteral("Erlöskonto-ID:"), QStringLiteral("txtErloeskonto(0)"),
                              QStringLiteral("Erlöskonto-ID wird automatisch vergeben."));
    txtErloeskonto[0]->setEnabled(false);
    txtErloeskonto[1] = Zeile(QStringLiteral("Erlöskonto:"), QStringLiteral("txtErloeskonto(1)"),
                              QStringLiteral("Geben Sie hier die Erlöskontonummer ein!"));
    txtBemerkung = Memo(QStringLiteral("Bemerkungen:"), QStringLiteral("txtErloeskonto(2)"),
                        QStringLiteral("Geben Sie zusätzliche Bemerkungen zum Erlöskonto ein"));

    funktion()->aktion(QStringLiteral("Hinzufügen"), [this] { Hinzufuegen(); });
    funktion()->aktion(QStringLiteral("Bearbeiten"), [this] { Bearbeiten(); });
    funktion()->aktion(QStringLiteral("Löschen"), [this] { Loeschen(); });
    TabelleOeffnen();
}

void frmErloeskonten::ZeileAnzeigen() {
    txtErloeskonto[0]->setText(m_rs.Fields(QStringLiteral("ErloeskontoID")).toString());
    txtErloeskonto[1]->setText(m_rs.Fields(QStringLiteral("Erloeskonto")).toString());
    txtBemerkung->setPlainText(m_rs.Fields(QStringLiteral("Bemerkung")).toString());
}

// The journal finds an account's ID by its number, so a number is given only once.
bool frmErloeskonten::KontoVergeben(qint64 konto, const QVariant& ausser) {
    Recordset rs =
        m_db.OpenRecordset(QStringLiteral("SELECT ErloeskontoID FROM Erloeskonten "
                                          "WHERE Erloeskonto = ? AND ErloeskontoID <> ?"),
                           dbOpenSnapshot, 0, {konto, ausser.isValid() ? ausser : QVariant(-1)});
    if (rs.Eof())
        return false;
    Meldung(QStringLiteral("Dieses Erlöskonto wurde schon angelegt!"), Symbol::Information);
    txtErloeskonto[1]->setFocus();
    return true;
}

void frmErloeskonten::Hinzufuegen() {
    if (PflichtfelderPruefen({txtErloeskonto[1]}))
        return;
    const auto konto = GanzzahlLesen(txtErloeskonto[1], QStringLiteral("Erlöskonto"), 1, Int32Max);
    if (!konto)
        return;
    try {
        if (KontoVergeben(*konto, QVariant()))
            return;
        const int id = NaechsteNummer();
        m_rs.AddNew();
        m_rs.SetField(QStringLiteral("ErloeskontoID"), id);
        m_rs.SetField(QStringLiteral("Erloeskonto"), *konto);
        m_rs.SetField(QStringLiteral("Bemerkung"), txtBemerkung->toPlainText());
        m_rs.SetField(QStringLiteral("DatumAnlage"), QDate::currentDate());
        m_rs.SetField(QStringLiteral("Anwender"), AktuellerAnwender);
        m_rs.Update();
    } catch (const DbError& fehler) {
        AenderungVerwerfen(m_rs);
        SchreibfehlerMelden(fehler, QStringLiteral("Fehler beim Anlegen des Erlöskontos."),
                            QStringLiteral("frmErloeskonten.Hinzufuegen"));
        return;
    }
    FelderLeeren();
    NavigationAktualisieren();
}

void frmErloeskonten::Bearbeiten() {
    if (!HatDatensatz()) {
        Meldung(QStringLiteral("Bitte pflegen Sie Ihre Stammdaten!"), Symbol::Fehler);
        return;
    }
    if (PflichtfelderPruefen({txtErloeskonto[1]}))
        return;
    const auto konto = GanzzahlLesen(txtErloeskonto[1], QStringLiteral("Erlöskonto"), 1, Int32Max);
    if (!konto)
        return;
    try {
        if (KontoVergeben(*konto, m_rs.Fields(QStringLiteral("ErloeskontoID"))))
            return;
        m_rs.Edit();
        m_rs.SetField(QStringLiteral("Erloeskonto"), *konto);
        m_rs.SetField(QStringLiteral("Bemerkung"), txtBemerkung->toPlainText());
        m_rs.SetField(QStringLiteral("DatumAenderung"), QDate::currentDate());
        m_rs.SetField(QStringLiteral("Anwender"), AktuellerAnwender);
        m_rs.Update();
    } catch (const DbError& fehler) {
        AenderungVerwerfen(m_rs);
        SchreibfehlerMelden(fehler, QStringLiteral("Fehler beim Ändern des Erlöskontos."),
                            QStringLiteral("frmErloeskonten.Bearbeiten"));
        return;
    }
    Meldung(QStringLiteral("Daten erfolgreich geändert!"), Symbol::Information);
}

void frmErloeskonten::Loeschen() {
    if (!HatDatensatz()) {
        Meldung(QStringLiteral("Kein Erlöskonto zum löschen vorhanden!"), Symbol::Information);
        return;
    }
    try {
        const QString konto = m_rs.Fields(QStringLiteral("Erloeskonto")).toString();
        const QString grund =
            Verwendungstext(ErloeskontoVerweise(), m_rs.Fields(QStringLiteral("ErloeskontoID")));
        if (!grund.isEmpty()) {
            Meldung(QStringLiteral("Das Erlöskonto %1 kann nicht gelöscht werden, da es noch von "
                                   "%2 verwendet wird.")
                        .arg(konto, grund),
                    Symbol::Fehler);
            return;
        }
        if (!Frage(QStringLiteral("Erlöskonto: %1 wirklich löschen?").arg(konto), true))
            return;
        m_rs.Delete();
    } catch (const DbError& fehler) {
        SchreibfehlerMelden(fehler, QStringLiteral("Fehler beim Löschen des Erlöskontos."),
                            QStringLiteral("frmErloeskonten.Loeschen"));
        return;
    }
    TabelleOeffnen();
}

} // namespace kalvento::masterdata
