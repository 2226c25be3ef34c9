#pragma once
// A fresh installation for each shell test: a temporary program directory with DB/Daten.mdb
// (every table, the initial rows and the user "Administrator" with the password "admin"),
// a settings file of its own, the scripted message service, an in-memory keyring, and every
// process-wide value reset (the shared fixture grundumgebung.h).

#include "database.h"
#include "datenbankwert.h"
#include "dialogausfuehrung.h"
#include "einstellungen.h"
#include "grundumgebung.h"
#include "installation.h"
#include "kennwortspeicher.h"
#include "programmumgebung.h"
#include "sitzung.h"
#include "skriptmeldungen.h"
#include "statuszeile.h"
#include "systemaufrufe.h"

#include <QDir>
#include <QTest>

namespace testhilfe {

inline const char* AdminKennwort = "admin";

// Writes the installation database below verzeichnis, as the installation does.
inline void InstallationAnlegen(const QString& verzeichnis) {
    InstallationsdatenbankAnlegen(verzeichnis + QStringLiteral("/DB/Daten.mdb"),
                                  QString::fromLatin1(kalvento::data::StandardDatenbankKennwort),
                                  QString::fromLatin1(AdminKennwort));
}

// The shared fixture (grundumgebung.h) with the installation database and the status-bar
// hints; skript and schluesselbund are the scripted message service and the in-memory
// keyring it installed.
class Testumgebung : public Grundumgebung {
public:
    explicit Testumgebung(bool mitDatenbank = true) {
        if (mitDatenbank)
            installationAnlegen(QString::fromLatin1(kalvento::data::StandardDatenbankKennwort),
                                QString::fromLatin1(AdminKennwort));
        kalvento::shell::StatuszeilenHinweisInstallieren();
        SitzungZuruecksetzen(); // shell tests start logged out
    }
};

template <class T> T* Steuerelement(QWidget* fenster, const QString& name) {
    T* w = fenster->findChild<T*>(name);
    if (!w)
        qFatal("Steuerelement fehlt: %s", qPrintable(name));
    return w;
}

} // namespace testhilfe
