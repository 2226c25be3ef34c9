#pragma once
// The start-up sequence: database file present, single instance, main window with its
// restored settings, data connection test, modal login. It makes the system keyring the
// source of the server password. When the data connection fails, the linking window
// frmDatenverknuepfung opens inside the main window and nobody logs in; so it does when the
// start asks for it.

#include <QString>
#include <memory>

namespace kalvento::shell {

class Einzelinstanz;
class frmMDI;

// Open the database and a snapshot of Anwender: true when it holds at least one row.
bool DatenverbindungPruefen();

enum class Startergebnis {
    Fehlgeschlagen,   // no database, a second instance or an unusable schema: ends non-zero
    Beenden,          // nobody logged in: the program ends
    Bereit,           // a user is logged in
    WartetAufNeustart // the data connection failed; the linking window is open
};

class Programmstart {
public:
    Programmstart();
    ~Programmstart();
    Startergebnis ausfuehren();
    frmMDI* hauptfenster() const { return m_hauptfenster.get(); }
    // Opens the linking window instead of the login, to move to another data source.
    void verknuepfungVerlangen() { m_verknuepfen = true; }

private:
    bool m_verknuepfen = false;
    std::unique_ptr<Einzelinstanz> m_instanz;
    std::unique_ptr<frmMDI> m_hauptfenster;
};

} // namespace kalvento::shell
