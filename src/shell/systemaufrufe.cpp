/*
 * Reaches the desktop through a Systemstarter and a printer listener, both kept in function-local
 * statics. Program starts go through Starter() and fall back to QProcess when its member is empty;
 * address opens fall back to QDesktopServices the same way. The help and the web site end in the
 * address call, the calculator in the program call. Settings are read from the ini file anew at
 * each call, so an edited file takes effect without a restart. Each failure shows a message and
 * returns false.
 */
#include "systemaufrufe.h"

#include "dialogausfuehrung.h"
#include "druckereinstellung.h"
#include "meldungsdienst.h"
#include "programmumgebung.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

namespace kalvento::shell {

namespace {

Systemstarter& Starter() {
    static Systemstarter starter;
    return starter;
}

std::function<void(const QString&)>& DruckerZiel() {
    static std::function<void(const QString&)> ziel;
    return ziel;
}

// The value is trimmed, so an entry of only blanks comes back empty. It does not fall back to the
// default: a blank Hersteller/Name gives an empty name.
QString Konfiguration(const QString& schluessel, const QString& vorgabe = QString()) {
    QSettings konfiguration(data::KonfigurationsPfad(), QSettings::IniFormat);
    return konfiguration.value(schluessel, vorgabe).toString().trimmed();
}

// A test seam's programm takes precedence. Otherwise the program runs detached, so it keeps
// running independently of this process.
bool ProgrammStarten(const QString& programm, const QStringList& argumente) {
    if (Starter().programm)
        return Starter().programm(programm, argumente);
    return QProcess::startDetached(programm, argumente);
}

} // namespace

Herstellerangaben Hersteller() {
    return {Konfiguration(QStringLiteral("Hersteller/Name"), QStringLiteral("Velmar Software")),
            Konfiguration(QStringLiteral("Hersteller/Strasse")),
            Konfiguration(QStringLiteral("Hersteller/Ort")),
            Konfiguration(QStringLiteral("Hersteller/Telefon")),
            Konfiguration(QStringLiteral("Hersteller/Telefax")),
            Konfiguration(QStringLiteral("Hersteller/Webseite"),
                          QStringLiteral("https://www.velmar.example/"))};
}

QString TaschenrechnerBefehl() {
    const QString konfiguriert = Konfiguration(QStringLiteral("Programme/Taschenrechner"));
    if (!konfiguriert.isEmpty())
        return konfiguriert;
#ifdef Q_OS_WIN
    // On Windows calc.exe is returned without checking that it exists.
    return QStringLiteral("calc.exe");
#else
    // The first of these names found on PATH is returned as a full path. If none is found, the
    // empty command makes TaschenrechnerStarten report the failure.
    for (const char* name :
         {"gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk", "xcalc"}) {
        const QString pfad = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!pfad.isEmpty())
            return pfad;
    }
    return QString();
#endif
}

bool TaschenrechnerStarten() {
    const QString befehl = TaschenrechnerBefehl();
    // splitCommand honours quotes: "/opt/mein rechner/calc" -s becomes the program /opt/mein
    // rechner/calc with the single argument -s.
    QStringList teile = QProcess::splitCommand(befehl);
    if (!teile.isEmpty()) {
        const QString programm = teile.takeFirst();
        if (ProgrammStarten(programm, teile))
            return true;
    }
    // Reached both for an empty command and for a start that failed. The message names the ini
    // file with native separators.
    Meldung(QStringLiteral("Der Taschenrechner konnte nicht gestartet werden.\n"
                           "Bitte tragen Sie in der Datei \"%1\" unter [Programme] den Befehl "
                           "für \"Taschenrechner\" ein.")
                .arg(QDir::toNativeSeparators(data::KonfigurationsPfad())),
            Symbol::Warnung);
    return false;
}

bool AdresseOeffnen(const QUrl& adresse) {
    if (Starter().adresse)
        return Starter().adresse(adresse);
    return QDesktopServices::openUrl(adresse);
}

bool HilfeOeffnen() {
    const QDir hilfe(data::Programmverzeichnis() + QStringLiteral("/Hilfe"));
    QString datei;
    // Hilfe.chm is preferred; index.html is tried only when it is missing.
    for (const char* name : {"Hilfe.chm", "index.html"}) {
        if (QFileInfo::exists(hilfe.filePath(QString::fromLatin1(name)))) {
            datei = hilfe.filePath(QString::fromLatin1(name));
            break;
        }
    }
    if (datei.isEmpty()) {
        Meldung(QStringLiteral("Für das Programm ist keine Hilfe installiert.\n"
                               "Die Hilfe wird im Verzeichnis \"%1\" erwartet.")
                    .arg(QDir::toNativeSeparators(hilfe.path())),
                Symbol::Information);
        return false;
    }
    // fromLocalFile makes a file URL, so the program the system associates with .chm or .html
    // opens it.
    if (AdresseOeffnen(QUrl::fromLocalFile(datei)))
        return true;
    Meldung(QStringLiteral("Die Hilfe \"%1\" konnte nicht geöffnet werden.\n"
                           "Dem Dateityp ist kein Programm zugeordnet.")
                .arg(QDir::toNativeSeparators(datei)),
            Symbol::Warnung);
    return false;
}

bool WebseiteOeffnen() {
    // fromUserInput adds a scheme to an entry written without one. An empty entry gives an invalid
    // URL, which goes straight to the warning.
    const QUrl adresse = QUrl::fromUserInput(Hersteller().webseite);
    if (adresse.isValid() && AdresseOeffnen(adresse))
        return true;
    Meldung(QStringLiteral("Die Webseite \"%1\" konnte nicht im Browser geöffnet werden.")
                .arg(Hersteller().webseite),
            Symbol::Warnung);
    return false;
}

QString Standarddrucker() {
    return data::Standarddrucker();
}

// The data layer stores the choice first; only then is the listener, if any, told.
void StandarddruckerSetzen(const QString& drucker) {
    data::SetzeStandarddrucker(drucker);
    if (DruckerZiel())
        DruckerZiel()(drucker);
}

void SetzeDruckerZiel(std::function<void(const QString&)> ziel) {
    DruckerZiel() = std::move(ziel);
    // A new listener is told the current printer at once, unless it is empty, which stands for the
    // system's default.
    if (DruckerZiel() && !Standarddrucker().isEmpty())
        DruckerZiel()(Standarddrucker());
}

void DruckereinrichtungZeigen(QWidget* eltern) {
    QPrinter drucker;
    // Preselects the chosen printer in the dialog; with none chosen, QPrinter keeps the system
    // default.
    if (!Standarddrucker().isEmpty())
        drucker.setPrinterName(Standarddrucker());
    QPrintDialog dialog(&drucker, eltern);
    dialog.setWindowTitle(QStringLiteral("Druckereinrichtung"));
    dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
    // Only an accepted dialog changes the program's default printer; cancelling leaves it as it
    // was.
    if (DialogAusfuehren(dialog) == QDialog::Accepted)
        StandarddruckerSetzen(drucker.printerName());
}

void SetzeSystemstarter(Systemstarter starter) {
    // Empty members fall back to the real calls, so a default-constructed Systemstarter undoes a
    // test's seam.
    Starter() = std::move(starter);
}

} // namespace kalvento::shell
