#pragma once
// A fresh installation for each shell test: a temporary program directory with DB/Daten.mdb
// (every table, the initial rows and the user "Administrator" with the password "admin"),
// a settings file of its own, the scripted message service, an in-memory keyring, and the
// values of the logged-in user reset.

#include "database.h"
#include "datenbankwert.h"
#include "dialogausfuehrung.h"
#include "einstellungen.h"
#include "installation.h"
#include "kennwortspeicher.h"
#include "programmumgebung.h"
#include "sitzung.h"
#include "skriptmeldungen.h"
#include "statuszeile.h"
#include "systemaufrufe.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace testhilfe {

inline const char* AdminKennwort = "admin";

// Writes the installation database below verzeichnis, as the installation does.
inline void InstallationAnlegen(const QString& verzeichnis) {
    QDir(verzeichnis).mkpath(QStringLiteral("DB"));
    kalvento::installation::InstallationsdatenbankErstellen(
        verzeichnis + QStringLiteral("/DB/Daten.mdb"),
        QString::fromLatin1(kalvento::data::StandardDatenbankKennwort),
        QString::fromLatin1(AdminKennwort));
}

inline void SitzungZuruecksetzen() {
    using namespace kalvento;
    AktuellerAnwender.clear();
    AktuellesKennwort.clear();
    AktuellerComputer.clear();
    AnwenderAdminRechte = false;
    AnmeldungErfolgreich = false;
    BeendenBestaetigt = false;
    NeustartNoetig = false;
    AufrufendesFormular.clear();
}

class Testumgebung {
public:
    explicit Testumgebung(bool mitDatenbank = true) {
        using namespace kalvento;
        if (mitDatenbank)
            InstallationAnlegen(m_dir.path());
        data::SetzeProgrammverzeichnis(m_dir.path());
        shell::SetzeEinstellungsdatei(m_dir.filePath(QStringLiteral("einstellungen.ini")));
        skript = shell::SkriptMeldungenInstallieren();
        schluesselbund = static_cast<shell::SpeicherKennwortspeicher*>(
            shell::SetzeKennwortspeicher(std::make_unique<shell::SpeicherKennwortspeicher>()));
        shell::SetzeDialogausfuehrung([](QDialog&) { return 0; });
        shell::SetzeSystemstarter({[](const QString&, const QStringList&) { return false; },
                                   [](const QUrl&) { return false; }});
        shell::StatuszeilenHinweisInstallieren();
        SitzungZuruecksetzen();
    }
    ~Testumgebung() {
        kalvento::data::VerbindungFreigeben(datenbank());
        kalvento::shell::SetzeDialogausfuehrung(nullptr);
    }
    QString verzeichnis() const { return m_dir.path(); }
    QString datenbank() const { return m_dir.path() + QStringLiteral("/DB/Daten.mdb"); }

    kalvento::shell::SkriptMeldungsdienst* skript = nullptr;
    kalvento::shell::SpeicherKennwortspeicher* schluesselbund = nullptr;

private:
    QTemporaryDir m_dir;
};

template <class T> T* Steuerelement(QWidget* fenster, const QString& name) {
    T* w = fenster->findChild<T*>(name);
    if (!w)
        qFatal("Steuerelement fehlt: %s", qPrintable(name));
    return w;
}

} // namespace testhilfe
