#pragma once
// The unsaved changes of a document window that shows a header and one position at a time
// (invoice, work report, software, project). The header and the position are stored by
// commands of their own, so their fields are watched apart:
//
//     Belegaenderungen m_aenderungen{[this] { return Kopffelder(); },
//                                    [this] { return Positionsfelder(); }};
//     m_aenderungen.kopfMerken();      // after the header was shown or stored
//     m_aenderungen.positionMerken();  // after a position was shown, begun or stored
//     bool AenderungenOffen() const override { return m_aenderungen.offen(); }
//     void AenderungenSpeichern() override {
//         m_aenderungen.speichern(Nummer() == 0, [this] { PositionSpeichern(); },
//                                 [this] { Aendern(); });
//     }

#include "eingabefelder.h"

#include <functional>

namespace kalvento::shell {

class Belegaenderungen {
public:
    using Felder = std::function<QList<QWidget*>()>;
    Belegaenderungen(Felder kopf, Felder position)
        : m_kopffelder(std::move(kopf)), m_positionsfelder(std::move(position)) {}

    void kopfMerken() { m_kopf.merken(m_kopffelder()); }
    void positionMerken() { m_position.merken(m_positionsfelder()); }
    void merken() {
        kopfMerken();
        positionMerken();
    }
    // Nothing is left to store (the document was removed).
    void vergessen() {
        m_kopf.vergessen();
        m_position.vergessen();
    }
    bool kopfGeaendert() const { return m_kopf.geaendert(); }
    bool positionGeaendert() const { return m_position.geaendert(); }
    bool offen() const { return kopfGeaendert() || positionGeaendert(); }

    // "Ja" of "Änderungen speichern?": the position first, as a document without number is
    // created together with its first position; then the header, unless storing the
    // position was refused (the user was told why). The commands mark what they stored.
    void speichern(bool ohneNummer, const std::function<void()>& positionSpeichern,
                   const std::function<void()>& kopfSpeichern) const {
        if (ohneNummer || positionGeaendert()) {
            positionSpeichern();
            if (positionGeaendert())
                return;
        }
        if (kopfGeaendert())
            kopfSpeichern();
    }

private:
    Felder m_kopffelder;
    Felder m_positionsfelder;
    Feldstand m_kopf;
    Feldstand m_position;
};

} // namespace kalvento::shell
