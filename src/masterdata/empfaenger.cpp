/*
 * Keeps one name-to-pointer registry per receiver interface in a function-local static hash,
 * created on first use. The Anmelden functions insert, the Fuer functions look up, and the
 * destructors of both interfaces unregister, so a destroyed editor leaves no entry behind.
 */
#include "empfaenger.h"

#include <QHash>

namespace kalvento::masterdata {

namespace {

template <class Empfaenger> QHash<QString, Empfaenger*>& Register() {
    static QHash<QString, Empfaenger*> eintraege;
    return eintraege;
}

template <class Empfaenger> void Abmelden(Empfaenger* empfaenger) {
    auto& eintraege = Register<Empfaenger>();
    // Removes every entry that points at the receiver, so a receiver registered under several
    // names loses all of them; erase returns the iterator to the next entry.
    for (auto it = eintraege.begin(); it != eintraege.end();) {
        if (it.value() == empfaenger)
            it = eintraege.erase(it);
        else
            ++it;
    }
}

} // namespace

TextEmpfaenger::~TextEmpfaenger() {
    TextEmpfaengerAbmelden(this);
}

void TextEmpfaengerAnmelden(const QString& name, TextEmpfaenger* empfaenger) {
    // QHash::insert replaces an existing receiver under the same name, so the last one registered
    // wins.
    Register<TextEmpfaenger>().insert(name, empfaenger);
}

void TextEmpfaengerAbmelden(TextEmpfaenger* empfaenger) {
    Abmelden(empfaenger);
}

TextEmpfaenger* TextEmpfaengerFuer(const QString& name) {
    return Register<TextEmpfaenger>().value(name, nullptr);
}

KundenEmpfaenger::~KundenEmpfaenger() {
    KundenEmpfaengerAbmelden(this);
}

void KundenEmpfaenger::AnredeUebernehmen(const QString&) {}

void KundenEmpfaengerAnmelden(const QString& name, KundenEmpfaenger* empfaenger) {
    Register<KundenEmpfaenger>().insert(name, empfaenger);
}

void KundenEmpfaengerAbmelden(KundenEmpfaenger* empfaenger) {
    Abmelden(empfaenger);
}

KundenEmpfaenger* KundenEmpfaengerFuer(const QString& name) {
    return Register<KundenEmpfaenger>().value(name, nullptr);
}

} // namespace kalvento::masterdata
