#pragma once

#include "platform/Scheduler.h"
#include "store/EFees.h"
#include "store/EPage.h"
#include "store/ESettingsPage.h"
#include "store/EType.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <functional>
#include <optional>

class RootViewController;

// The seeding of the sample restaurant in show mode: the sample tables
// (ShowData.h) written step by step, the sample files copied from the
// resources into the picture folder, fitted to the sizes the screens show
// them in, the page thumbnails of the layout copy drawn, and at the end the
// root controller's first screen. Every step is a delayed call on the main
// thread, resetImageTime (t) apart or a multiple of it, so that the screen
// keeps drawing while the data are built.
//
// The chain belongs to the database it fills, not to a controller: when the
// root controller is rebuilt while it runs, the new controller takes it over
// (setOwner) instead of starting a second one. It stops, unfinished, when no
// controller owns it any more or the database of the moment is another one.
// A marker file in the picture folder lives from the start to the end, so a
// seeding that the program did not finish is found at the next start.
class ShowDataSeeder : public QObject {
    Q_OBJECT
public:
    // The marker file of a seeding under way, in the picture folder.
    static const QString unfinishedMarker;

    // A new chain on the database and picture folder of the moment (both
    // wiped by the caller); owner opens its first screen at the end. An
    // earlier chain on another database is stopped.
    static ShowDataSeeder* start(RootViewController* owner);
    // The chain under way on that database, if any.
    static ShowDataSeeder* runningOn(const QString& databasePath);
    // A seeding was started in the picture folder of the moment and has not
    // finished.
    static bool isUnfinished();
    // Where the sample file of that name lies among the resources.
    static QString sampleFile(const QString& name);

    RootViewController* owner() const { return m_owner; }
    void setOwner(RootViewController* owner) { m_owner = owner; }
    // Finished or stopped chains, and chains whose delayed calls are gone,
    // run no more.
    bool isRunning() const;

    // The steps of the chain, each scheduling its successor.
    void createSubShowData();
    void createImages();
    void resetImages();
    void resetImageSizes(const EPage& page);
    // The dish in that slot of the page, fitted to the slot's two sizes:
    // portrait pictures to the portrait size for flag 1, swapped otherwise.
    void resetImageSizePerformSelectorWithEFees(const EPage& page, int slot, int flag);
    void resetImageSizeWithEFees(const EFees& fees, const QSizeF& sizeV, const QSizeF& sizeH);
    // Stretched to exactly that size and written as JPEG at the highest
    // quality, replacing the destination atomically (it may be the source).
    void resetImageSizeWithFromPath(const QString& fromPath, const QString& toPath, const QSizeF& size);
    void createSettingsPageImage(const ESettingsPage& page);
    // The end: the marker goes and the owner opens its first screen.
    void showUserDownLoadOver();

    // The chain's position.
    double resetImageTime() const { return m_resetImageTime; }
    int createSubShowIndex() const { return m_createSubShowIndex; }
    int resetImageGroupNumber() const { return m_resetImageGroupNumber; }
    int resetImageIndex() const { return m_resetImageIndex; }
    int resetImageCount() const { return m_resetImageCount; }

private:
    explicit ShowDataSeeder(RootViewController* owner);
    // Runs fn after units of t, unless the chain has stopped meanwhile.
    void after(double units, std::function<void()> fn);
    bool goOn();
    void stop();
    // A file of the picture folder; nothing for a name that is not bare.
    std::optional<QString> file(const QString& name) const;
    bool exists(const QString& name) const;
    // Copies a sample file into the picture folder; an existing file stays.
    void copySample(const QString& name) const;
    void copyDishPictures(int index, int group) const;

    QPointer<RootViewController> m_owner;
    QString m_databasePath;
    QString m_folder;
    bool m_finished = false;
    QList<platform::Scheduler::Id> m_pending;

    double m_resetImageTime = 0.04;
    int m_createSubShowIndex = 1;
    int m_resetImageGroupNumber = 0;
    int m_resetImageIndex = 0;
    int m_resetImageCount = 0;
    QList<EType> m_typeArray;
    QList<EPage> m_pageArray;
};
