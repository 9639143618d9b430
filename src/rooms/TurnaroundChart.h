#pragma once

#include <QList>
#include <QWidget>

namespace hk::rooms {

// Horizontal bars, one pair per station: the median turnaround drawn solid over the slowest
// drawn pale, both to one scale, each with its figure at its end.
class TurnaroundChart : public QWidget
{
    Q_OBJECT
public:
    struct Bar
    {
        QString station;
        double medianMinutes = 0;
        double slowestMinutes = 0;
    };

    explicit TurnaroundChart(QWidget *parent = nullptr);

    void setBars(const QList<Bar> &bars);
    const QList<Bar> &bars() const { return m_bars; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<Bar> m_bars;
};

} // namespace hk::rooms
