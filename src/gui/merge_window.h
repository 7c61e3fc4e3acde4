// The progress window that hosts a merge job.
#pragma once

#include "merge_engine.h"

#include <QDialog>
#include <QString>

namespace splicora {

class TFMerge : public QDialog {
    Q_OBJECT
public:
    explicit TFMerge(QWidget* Parent = nullptr);
};

extern TFMerge* FMerge;

// Loads the job into FMerge, shows it modally and returns once the job is over.
void StartMerge(const TArrayOfString& SourceFiles, const QString& TargetFile);

} // namespace splicora
