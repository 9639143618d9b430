/*
 * Checks charge slip input, which arrives as text, and turns it into lines that can be posted. The
 * quantity checks test one cell; take walks the grid's rows, fills a nurse request's missing
 * amount, refuses the first line that fails and keeps the lines only when every one passes. total
 * sums an amount column for display. Every refusal here carries the title "MESSAGE".
 */
#include "ChargeSlip.h"

namespace hk::core {

bool isWholeNumber(const QString &text)
{
    // An empty cell is no number, so it is refused rather than read as zero.
    if (text.isEmpty())
        return false;
    // Only the ASCII digits pass: a sign, a blank, a decimal point or any other character fails.
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

namespace {

Refusal slipRefusal(const QString &text) { return {text, QStringLiteral("MESSAGE")}; }

} // namespace

QuantityVerdict checkQuantity(const QString &typed)
{
    const QString text = typed.trimmed();
    // Pasted text can hold anything: only a whole number is a quantity.
    if (!isWholeNumber(text))
        return {0, slipRefusal(QStringLiteral("Quantity to enter should be a whole number"))};
    bool fits = false;
    // Digits alone can still overflow: twenty nines make toLongLong fail, and that text is refused
    // as too large. "000" fits and is refused as zero.
    const qlonglong quantity = text.toLongLong(&fits);
    if (fits && quantity == 0)
        return {0, slipRefusal(QStringLiteral("Quantity to enter should be greater than Zero"))};
    // "32767" passes; "32768" is refused here.
    if (!fits || quantity > maximumQuantity)
        return {0, slipRefusal(QStringLiteral("Quantity to enter should not be greater than %1").arg(maximumQuantity))};
    // A quantity of 11 asks for confirmation; 10 does not.
    return {quantity, std::nullopt, quantity > 10};
}

ChargeSlip::ChargeSlip(SlipPatient patient, bool nurseRequests)
    : m_patient(std::move(patient)), m_nurseRequests(nurseRequests)
{
}

Verdict ChargeSlip::take(const QList<TypedLine> &typed)
{
    const auto refuse = [](const QString &text) { return Verdict(slipRefusal(text)); };
    QList<ChargeLine> lines;
    // Each line is a copy, so the trimming below leaves the caller's list untouched.
    for (TypedLine line : typed) {
        line.item = line.item.trimmed();
        line.quantity = line.quantity.trimmed();
        line.amount = line.amount.trimmed();
        line.request = line.request.trimmed();
        // A wholly blank row is skipped; a row filled only in part is refused below.
        if (line.item.isEmpty() && line.quantity.isEmpty() && line.amount.isEmpty() && line.request.isEmpty())
            continue;
        // This comes before the completeness check, so a nurse request without an amount is
        // charged 0 rather than refused.
        if (m_nurseRequests && line.amount.isEmpty())
            line.amount = QStringLiteral("0");
        if (line.item.isEmpty() || line.quantity.isEmpty() || line.amount.isEmpty()
            || (m_nurseRequests && line.request.isEmpty()))
            return refuse(QStringLiteral("Line %1 is not complete: give it an item code and a quantity, or leave it "
                                         "empty, before saving.")
                              .arg(line.row));
        // Text that is no money, such as "abc", is refused with its row and the text itself.
        const std::optional<db::Money> amount = db::Money::parse(line.amount);
        if (!amount)
            return refuse(QStringLiteral("Line %1 has no amount that can be charged: %2").arg(line.row).arg(line.amount));
        qlonglong quantity = 0;
        if (m_nurseRequests) {
            // A requested quantity comes as the request holds it: its whole part is charged.
            bool numeric = false;
            const double requested = line.quantity.toDouble(&numeric);
            // "2.7" passes and is charged as 2; "0.5" is refused; the bound is maximumQuantity
            // plus one, exclusive, so "32767.9" is charged as 32767.
            if (!numeric || requested < 1 || requested >= double(maximumQuantity) + 1)
                return refuse(QStringLiteral("Line %1 has no quantity that can be charged: %2 (a whole number from 1 to %3)")
                                  .arg(line.row)
                                  .arg(line.quantity)
                                  .arg(maximumQuantity));
            quantity = qlonglong(requested);
        } else {
            const QuantityVerdict verdict = checkQuantity(line.quantity);
            if (verdict.refusal)
                return refuse(QStringLiteral("Line %1 has no quantity that can be charged: %2 (a whole number from 1 to %3)")
                                  .arg(line.row)
                                  .arg(line.quantity)
                                  .arg(maximumQuantity));
            quantity = verdict.quantity;
        }
        // The amount is rounded to the cent here, so the posted line holds what total shows for
        // typed lines.
        lines << ChargeLine{line.item, quantity, amount->roundedToCents(), line.request};
    }
    // Assigned only after every line passed, so a refused call leaves the lines taken before in
    // place.
    m_lines = lines;
    return std::nullopt;
}

std::optional<db::Money> ChargeSlip::total(const QStringList &amounts, bool roundEach)
{
    db::Money total;
    for (const QString &cell : amounts) {
        const std::optional<db::Money> amount = db::Money::parse(cell);
        // A cell that is no money, a blank one among them, is left out of the total.
        if (!amount)
            continue;
        const std::optional<db::Money> sum = total.plus(roundEach ? amount->roundedToCents() : *amount);
        // Once one sum leaves the range of money, the whole total is nothing.
        if (!sum)
            return std::nullopt;
        total = *sum;
    }
    return total;
}

} // namespace hk::core
