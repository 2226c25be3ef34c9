/*
 * Builds the backup window and runs its two commands: Durchfuehren makes a backup, optionally also
 * copied into a folder picked through OrdnerWaehlen, and Zurueckspielen puts a chosen backup file
 * in place of the database. Both hand the work to the data layer under a wait cursor and show the
 * current step in the red label through SchrittZeigen. A DbError becomes a message, with its own
 * text when the database is in use. After success the window closes, and a restore also sets
 * NeustartNoetig and asks for a restart.
 */
#include "frmdatensicherung.h"

#include "befehlsgrenze.h"
#include "datensicherung.h"
#include "logbuch.h"
#include "meldungsdienst.h"
#include "programmumgebung.h"
#include "sitzung.h"
#include "statuszeile.h"
#include "wartecursor.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QVBoxLayout>

using namespace kalvento::data;

namespace kalvento::shell {

namespace {

QString backupVerzeichnis() {
    return QDir::toNativeSeparators(Programmverzeichnis() + QStringLiteral("/Backup/"));
}

QString titel() {
    return QString::fromLatin1(ProgrammTitel);
}

} // namespace

QString OrdnerWaehlen(const QString& start) {
    const QString anfang = start.isEmpty()
                               ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                               : start;
    QString ordner =
        VerzeichnisWaehlen(QStringLiteral("Velmar Kalvento 2010 Datensicherung"), anfang);
    if (ordner.isEmpty())
        return QString();
    ordner = QDir::toNativeSeparators(ordner);
    if (!ordner.endsWith(QDir::separator()))
        ordner += QDir::separator();
    return ordner;
}

frmDatensicherung::frmDatensicherung(QWidget* parent) : Kindfenster(parent) {
    setWindowTitle(QStringLiteral("Datensicherung"));
    setzeFesteGroesse(true);

    lblDat = new QLabel(QStringLiteral("Klicken Sie auf Durchführen, um die Datenbank zu sichern."),
                        this);
    lblDat->setObjectName(QStringLiteral("lblDat"));
    QPalette rot = lblDat->palette();
    rot.setColor(QPalette::WindowText, QColor(192, 0, 0));
    lblDat->setPalette(rot);

    static const char* const optionen[] = {"Nur Datensicherung", "Datensicherung und kopieren"};
    for (int i = 0; i < 2; ++i) {
        optDatensicherung[i] = new QRadioButton(QString::fromUtf8(optionen[i]), this);
        optDatensicherung[i]->setObjectName(QStringLiteral("optDatensicherung(%1)").arg(i));
        // Connected to clicked, not toggled: setChecked below does not open the folder dialog, and
        // clicking the already checked copy option asks for a folder again.
        connect(optDatensicherung[i], &QRadioButton::clicked, this,
                [this, i] { OptionGewaehlt(i); });
    }
    optDatensicherung[0]->setChecked(true);

    txtBackup = new QLineEdit(backupVerzeichnis(), this);
    txtBackup->setObjectName(QStringLiteral("txtBackup"));
    // Read-only for the user; the target changes only through the two options.
    txtBackup->setEnabled(false);
    txtBackup->setMinimumWidth(txtBackup->fontMetrics().averageCharWidth() * 50);

    cmdBackup = new QPushButton(QStringLiteral("&Durchführen"), this);
    cmdBackup->setObjectName(QStringLiteral("cmdBackup"));
    cmdBackup->setToolTip(QStringLiteral("Datensicherung starten"));
    BefehlVerbinden(cmdBackup, &QPushButton::clicked, this,
                    QStringLiteral("frmDatensicherung.cmdBackup"), [this] { Durchfuehren(); });

    cmdZurueckspielen = new QPushButton(QStringLiteral("Datensicherung &zurückspielen …"), this);
    cmdZurueckspielen->setObjectName(QStringLiteral("cmdZurueckspielen"));
    cmdZurueckspielen->setToolTip(
        QStringLiteral("Eine Datensicherung an die Stelle der Datenbank setzen"));
    BefehlVerbinden(cmdZurueckspielen, &QPushButton::clicked, this,
                    QStringLiteral("frmDatensicherung.cmdZurueckspielen"),
                    [this] { Zurueckspielen(); });

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(cmdZurueckspielen);
    knoepfe->addStretch(1);
    knoepfe->addWidget(cmdBackup);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblDat);
    layout->addWidget(optDatensicherung[0]);
    layout->addWidget(optDatensicherung[1]);
    layout->addWidget(txtBackup);
    layout->addLayout(knoepfe);
}

void frmDatensicherung::showEvent(QShowEvent* ereignis) {
    Kindfenster::showEvent(ereignis);
    StatuszeileSetzen(QStringLiteral("Datensicherung durchführen..."));
}

// Option 0 resets the field to the backup folder; option 1 opens the folder dialog, and a
// cancelled dialog falls back to the backup folder while option 1 stays checked.
void frmDatensicherung::OptionGewaehlt(int option) {
    if (option == 0) {
        txtBackup->setText(backupVerzeichnis());
        return;
    }
    QString ordner = OrdnerWaehlen();
    if (ordner.isEmpty())
        ordner = backupVerzeichnis();
    else if (ordner.size() == 4) // a drive root written with two separators
        ordner.truncate(3);
    txtBackup->setText(ordner);
}

void frmDatensicherung::SchrittZeigen(const QString& text) {
    lblDat->setText(text);
    // repaint() draws the new text at once, without waiting for the event loop, which a long step
    // running on this thread would hold up.
    lblDat->repaint();
}

void frmDatensicherung::Durchfuehren() {
    // The folder in the field is passed only when option 1 is checked; otherwise an empty string
    // goes to the data layer.
    const bool kopieren = optDatensicherung[1]->isChecked();
    try {
        // A local of the try block, so it is destroyed before any message below is shown.
        Wartecursor warten;
        DatensicherungDurchfuehren(kopieren ? txtBackup->text() : QString(), AktuellerAnwender,
                                   [this](const QString& text) { SchrittZeigen(text); });
    } catch (const DbError& fehler) {
        // Database in use: shown without a log entry, and the window closes instead of staying
        // open for another try.
        if (fehler.nummer() == DatenbankInBenutzung) {
            Meldung(QStringLiteral("Die Datenbank ist exklusiv in Benutzung.\n"
                                   "Bitte führen Sie diese Funktion nach Programmstart aus."),
                    Symbol::Fehler, titel());
            close();
            return;
        }
        // Any other error is logged and shown; the window stays open so the user can try again.
        FehlerProtokollieren(fehler, QStringLiteral("Datensicherung"),
                             QStringLiteral("frmDatensicherung.Durchfuehren"));
        Meldung(QStringLiteral("Es trat ein Fehler bei der Datensicherung auf!\n") + fehler.text(),
                Symbol::Fehler, titel());
        return;
    }
    Meldung(kopieren ? QStringLiteral("Datensicherung erfolgreich durchgeführt!\n"
                                      "Die Datenbank wurde in das Zielverzeichnis kopiert!")
                     : QStringLiteral("Datensicherung erfolgreich durchgeführt!"),
            Symbol::Information, titel());
    close();
}

void frmDatensicherung::Zurueckspielen() {
    // The file dialog starts in the backup folder and offers *.tmp and *.mdb files first.
    const QString datei =
        DateiOeffnen(QStringLiteral("Datensicherung zurückspielen"), backupVerzeichnis(),
                     QStringLiteral("Datensicherungen (*.tmp *.mdb);;Alle Dateien (*)"));
    if (datei.isEmpty())
        return;
    // Nothing is touched unless the user confirms the replacement.
    if (!Frage(QStringLiteral("Soll die Datenbank wirklich durch die Datensicherung\n%1\n"
                              "ersetzt werden? Die bisherige Datenbank wird als Kopie "
                              "aufbewahrt.")
                   .arg(QDir::toNativeSeparators(datei)),
               true, titel()))
        return;
    // Receives the path under which the previous database was kept; the success message shows it.
    QString bisher;
    try {
        Wartecursor warten;
        SchrittZeigen(QStringLiteral("Datensicherung zurückspielen"));
        bisher = DatensicherungZurueckspielen(datei);
    } catch (const DbError& fehler) {
        // Puts the label back to its starting text, replacing the restore step text shown before
        // the call.
        SchrittZeigen(QStringLiteral("Klicken Sie auf Durchführen, um die Datenbank zu sichern."));
        if (fehler.nummer() == DatenbankInBenutzung) {
            Meldung(QStringLiteral("Die Datenbank ist exklusiv in Benutzung.\n"
                                   "Bitte schließen Sie alle Fenster und beenden Sie das "
                                   "Programm auf den anderen Arbeitsplätzen."),
                    Symbol::Fehler, titel());
            return;
        }
        if (fehler.nummer() != KeineGueltigeSicherung) // a wrong choice is no fault to log
            FehlerProtokollieren(fehler, QStringLiteral("Datensicherung zurückspielen"),
                                 QStringLiteral("frmDatensicherung.Zurueckspielen"));
        Meldung(QStringLiteral("Die Datensicherung wurde nicht zurückgespielt.\n") + fehler.text() +
                    QStringLiteral("\nDie Datenbank bleibt unverändert."),
                Symbol::Fehler, titel());
        return;
    }
    // Set only here; every error path above returns before this line.
    NeustartNoetig = true;
    Meldung(QStringLiteral("Die Datensicherung wurde zurückgespielt.\n"
                           "Die bisherige Datenbank wurde als %1 aufbewahrt.\n"
                           "Bitte starten Sie das Programm jetzt neu.")
                .arg(QDir::toNativeSeparators(bisher)),
            Symbol::Information, titel());
    close();
}

} // namespace kalvento::shell
