/*
 * Salutation list window. It lists the salutations, adds a new one under the next free ID, deletes
 * one only when nothing uses it, and hands the chosen one to the receiver registered as "Kunden"
 * before closing itself. Each successful add or delete reloads the list and announces the Anreden
 * table as changed. Buttons and double-click run through BefehlVerbinden under command names, and
 * the delete and use buttons are enabled only while an entry is selected.
 */
#include "frmanreden.h"

#include "aenderungsmelder.h"
#include "befehlsgrenze.h"
#include "database.h"
#include "empfaenger.h"
#include "fensterschliessen.h"
#include "kundenfunktionen.h"
#include "listenfueller.h"
#include "meldungsdienst.h"
#include "programmumgebung.h"
#include "schreibfehler.h"
#include "verwendung.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace kalvento::data;
using namespace kalvento::shell;

namespace kalvento::masterdata {

int NaechsteAnredeID() {
    // Opens its own database connection; MAX over an empty table gives NULL, so the first ID is 1.
    Database db = OpenDatabase();
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT MAX(AnredeID) AS Hoechste FROM Anreden"),
                                    dbOpenSnapshot);
    return rs.Fields(0).toInt() + 1;
}

frmAnreden::frmAnreden(QWidget* parent) : Kindfenster(parent) {
    setWindowTitle(QStringLiteral("Anreden..."));

    lstAnreden = new QListWidget(this);
    lstAnreden->setObjectName(QStringLiteral("lstAnreden"));
    lstAnreden->setToolTip(QStringLiteral("Hier erscheinen alle Anredeformen"));
    lstAnreden->setMinimumWidth(lstAnreden->fontMetrics().averageCharWidth() * 30);

    cmbAdd = new QPushButton(QStringLiteral("&Hinzufügen"), this);
    cmbAdd->setObjectName(QStringLiteral("cmbAdd"));
    cmdDelete = new QPushButton(QStringLiteral("&Löschen"), this);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    // Disabled until AuswahlGeaendert sees a selection.
    cmdDelete->setEnabled(false);
    cmbOK = new QPushButton(QStringLiteral("&Verwenden"), this);
    cmbOK->setObjectName(QStringLiteral("cmbOK"));
    cmbOK->setToolTip(QStringLiteral("Anredeform im aktuellen Objekt übernehmen"));
    cmbOK->setEnabled(false);

    auto* befehle = new QVBoxLayout;
    for (QPushButton* knopf : {cmbAdd, cmdDelete, cmbOK}) {
        knopf->setAutoDefault(false);
        befehle->addWidget(knopf);
    }
    befehle->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(lstAnreden, 1);
    layout->addLayout(befehle);

    connect(lstAnreden, &QListWidget::itemSelectionChanged, this, &frmAnreden::AuswahlGeaendert);
    // Double-click uses the same command name and action as the Verwenden button.
    BefehlVerbinden(lstAnreden, &QListWidget::itemDoubleClicked, this,
                    QStringLiteral("frmAnreden.Verwenden"), [this] { Verwenden(); });
    BefehlVerbinden(cmbAdd, &QPushButton::clicked, this, QStringLiteral("frmAnreden.Hinzufuegen"),
                    [this] { Hinzufuegen(); });
    BefehlVerbinden(cmdDelete, &QPushButton::clicked, this, QStringLiteral("frmAnreden.Loeschen"),
                    [this] { Loeschen(); });
    BefehlVerbinden(cmbOK, &QPushButton::clicked, this, QStringLiteral("frmAnreden.Verwenden"),
                    [this] { Verwenden(); });

    // Loaded after all connections are made, so the initial fill also sets the buttons' enabling.
    ListeLaden();
}

void frmAnreden::ListeLaden() {
    ListeFuellen(lstAnreden, masterdata::AnredenAnzeigen());
    // Refilling can drop the selection, so the buttons' enabling is recomputed after each load.
    AuswahlGeaendert();
}

void frmAnreden::AuswahlGeaendert() {
    const bool gewaehlt = !lstAnreden->selectedItems().isEmpty();
    cmbOK->setEnabled(gewaehlt);
    cmdDelete->setEnabled(gewaehlt);
}

void frmAnreden::KundenfensterAktualisieren() {
    Aenderungsmelder::instanz().TabelleGeaendert(QStringLiteral("Anreden"));
}

void frmAnreden::Hinzufuegen() {
    const std::optional<QString> antwort =
        Eingabe(QStringLiteral("Bitte Anredeform eingeben"), QString::fromUtf8(ProgrammTitel));
    // Cancel (no value) or a text of only blanks adds nothing; the stored text is trimmed, so "
    // Herr " is stored as "Herr".
    if (!antwort || antwort->trimmed().isEmpty())
        return;
    const QString anrede = antwort->trimmed();
    try {
        // A non-zero ID means the trimmed text already exists, and the window shows a notice
        // instead of inserting.
        if (FindeAnredeID(anrede) != 0) {
            Meldung(QStringLiteral("Die Anredeform \"%1\" ist bereits vorhanden.").arg(anrede),
                    Symbol::Information);
            return;
        }
        // The ID is taken before the insert: a highest ID of 4 gives 5.
        const int id = NaechsteAnredeID();
        Database db = OpenDatabase();
        Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Anreden"), dbOpenDynaset);
        rs.AddNew();
        rs.SetField(QStringLiteral("AnredeID"), id);
        rs.SetField(QStringLiteral("Anrede"), anrede);
        rs.Update();
    } catch (const DbError& fehler) {
        SchreibfehlerMelden(fehler, QStringLiteral("Fehler beim Anlegen der Anredeform."),
                            QStringLiteral("frmAnreden.cmbAdd_Click"));
        return;
    }
    ListeLaden();
    KundenfensterAktualisieren();
}

void frmAnreden::Loeschen() {
    QListWidgetItem* eintrag = lstAnreden->currentItem();
    // Requires an entry that is both current and selected, since a list can have a current item
    // without a selection.
    if (!eintrag || !eintrag->isSelected())
        return;
    const QString anrede = eintrag->text();
    try {
        // Every salutation row with this text, in case an older file holds it twice.
        Database db = OpenDatabase();
        Recordset ids =
            db.OpenRecordset(QStringLiteral("SELECT AnredeID FROM Anreden WHERE Anrede = ?"),
                             dbOpenSnapshot, 0, {anrede});
        // All IDs carrying this text are checked; the first one in use stops the delete with a
        // message naming its users.
        for (; !ids.Eof(); ids.MoveNext()) {
            const QString grund = Verwendungstext(AnredeVerweise(), ids.Fields(0));
            if (!grund.isEmpty()) {
                Meldung(QStringLiteral("Die Anredeform \"%1\" kann nicht entfernt werden, da sie "
                                       "noch von %2 verwendet wird.")
                            .arg(anrede, grund),
                        Symbol::Fehler);
                return;
            }
        }
        // The question comes only after the reference check, so the user is never asked about a
        // salutation that cannot be removed.
        if (!Frage(QStringLiteral("Soll die ausgewählte Anredeform entfernt werden?"), false,
                   QString::fromUtf8(ProgrammTitel)))
            return;
        // The delete goes by text, so every row holding this salutation is removed at once.
        db.Execute(QStringLiteral("DELETE FROM Anreden WHERE Anrede = ?"), {anrede});
    } catch (const DbError& fehler) {
        SchreibfehlerMelden(fehler, QStringLiteral("Fehler beim Entfernen der Anredeform."),
                            QStringLiteral("frmAnreden.cmdDelete_Click"));
        return;
    }
    ListeLaden();
    KundenfensterAktualisieren();
}

void frmAnreden::Verwenden() {
    QListWidgetItem* eintrag = lstAnreden->currentItem();
    if (!eintrag)
        return;
    // Without a registered "Kunden" receiver the choice is dropped; the window closes either way.
    if (KundenEmpfaenger* kunden = KundenEmpfaengerFuer(QStringLiteral("Kunden")))
        kunden->AnredeUebernehmen(eintrag->text());
    FensterSchliessen(this);
}

} // namespace kalvento::masterdata
