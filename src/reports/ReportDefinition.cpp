/*
 * Looks up a parameter field by name and a column by its field, both ignoring case and taking the
 * first match; -1 or null when nothing matches.
 */
#include "ReportDefinition.h"

namespace hk::reports {

int ReportDefinition::parameterIndex(const QString &name) const
{
    for (int i = 0; i < parameters.size(); ++i)
        if (parameters.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const ReportDefinition::Column *ReportDefinition::columnOf(const QString &field) const
{
    for (const Column &c : columns)
        if (c.field.compare(field, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

} // namespace hk::reports
