#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace hk::ui {

// Asks where to save a file, as the platform's save dialog does (it asks before replacing a
// file). Returns the chosen path, or an empty text when the user cancels.
QString SaveFileName(QWidget *parent, const QString &caption, const QString &suggested, const QString &filter);

// While one exists, SaveFileName shows no dialog: it records each question and answers it from
// the queue, so tests can choose the file and read what was offered.
class SaveFileNameScript
{
public:
    struct Question
    {
        QString caption;
        QString suggested;
        QString filter;
    };

    SaveFileNameScript();
    ~SaveFileNameScript();
    SaveFileNameScript(const SaveFileNameScript &) = delete;
    SaveFileNameScript &operator=(const SaveFileNameScript &) = delete;

    // Queues the path that answers the next question; a question with none queued is cancelled.
    void answer(const QString &path);

    const QList<Question> &asked() const { return m_asked; }

private:
    friend QString SaveFileName(QWidget *, const QString &, const QString &, const QString &);
    QString ask(Question question);

    QList<Question> m_asked;
    QList<QString> m_answers;
    SaveFileNameScript *m_previous;
};

} // namespace hk::ui
