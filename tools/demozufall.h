#pragma once
// The deterministic random source of the demo data: the same seed gives the same numbers
// on every machine and compiler (the standard library's distributions do not promise that).

#include <QList>
#include <QtGlobal>

namespace kalvento::installation {

class DemoZufall {
public:
    explicit DemoZufall(quint64 saat) : m_zustand(saat) {}

    // splitmix64
    quint64 naechste() {
        quint64 z = (m_zustand += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // A whole number from von to bis, both included.
    int zahl(int von, int bis) { return von + int(naechste() % quint64(qint64(bis) - von + 1)); }
    // True in prozent of a hundred cases.
    bool prozent(int prozent) { return zahl(0, 99) < prozent; }
    // A multiple of schritt from von to bis (amounts in cents, hours in quarters).
    double vielfaches(double von, double bis, double schritt) {
        const int schritte = int((bis - von) / schritt + 0.5);
        return von + zahl(0, schritte) * schritt;
    }
    template <typename T> const T& auswahl(const QList<T>& liste) {
        return liste.at(zahl(0, int(liste.size()) - 1));
    }

private:
    quint64 m_zustand;
};

} // namespace kalvento::installation
