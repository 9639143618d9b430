#pragma once

#include "Refusal.h"

#include "db/Money.h"

#include <QList>
#include <QString>

namespace hk::core {

// The largest quantity a charge line holds.
constexpr qlonglong maximumQuantity = 32767;

// The admission a slip charges, as the patient search found it.
struct SlipPatient
{
    QString admission;
    QString hospitalNumber;
    QString name;
    QString room;
    QString roomClass;
    // The moment of admission as the database holds it.
    QString admissionDate;
};

// A line as the slip's grid holds it, in text; `row` names it in a refusal.
struct TypedLine
{
    int row = 0;
    QString item;
    QString quantity;
    QString amount;
    QString request;
};

// One line as it is posted: the amount rounded to the cent, the quantity a whole number.
struct ChargeLine
{
    QString item;
    qlonglong quantity = 0;
    db::Money amount;
    // The nurse's request the line serves; empty for a line typed at the slip.
    QString request;
};

// A quantity as typed at the slip: the number, or why it is refused. A large one is taken only
// once the user confirmed it.
struct QuantityVerdict
{
    qlonglong quantity = 0;
    Verdict refusal;
    bool needsConfirmation = false;
};
QuantityVerdict checkQuantity(const QString &typed);
// Whether the text is digits only, and at least one: all a quantity cell takes as it is typed.
bool isWholeNumber(const QString &text);

// One charge slip: the admission it charges and its lines, nurse requests or typed.
class ChargeSlip
{
public:
    explicit ChargeSlip(SlipPatient patient = {}, bool nurseRequests = false);

    const SlipPatient &patient() const { return m_patient; }
    bool servesRequests() const { return m_nurseRequests; }
    const QList<ChargeLine> &lines() const { return m_lines; }

    // Takes the lines as typed, skipping empty ones: the refusal of the first line that cannot
    // be posted, and then no line is taken.
    Verdict take(const QList<TypedLine> &typed);

    // The total of amounts as a slip shows them; typed lines count rounded to the cent, as they
    // are posted. Nothing when it leaves the range of money.
    static std::optional<db::Money> total(const QStringList &amounts, bool roundEach);

private:
    SlipPatient m_patient;
    bool m_nurseRequests;
    QList<ChargeLine> m_lines;
};

} // namespace hk::core
