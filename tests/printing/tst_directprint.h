#pragma once

#include <QObject>

// Direct printing on a real print queue: CUPS with its PDF printer, set up by with-cups-pdf,
// which names the queue in PRINTER and the folder its PDFs land in in HK_PDF_FOLDER.
class TestDirectPrint : public QObject
{
    Q_OBJECT
private slots:
    void chargeSlipGoesToTheDefaultQueue();
};
