// What Plasma's task manager shows of each window, from the model it shows them by, in a
// process of its own: a line "task|app id|app name|title" each, then it quits.
// usage: qmlscene tests/linux/desks/plasma-tasks.qml     (on the desk's display, in its session)
import QtQuick 2.15
import org.kde.taskmanager 0.1 as TaskManager

Item {
    TaskManager.TasksModel {
        id: tasks
        groupMode: TaskManager.TasksModel.GroupDisabled
        filterByVirtualDesktop: false
        filterByScreen: false
        filterByActivity: false
    }
    Timer {
        interval: 1500
        running: true
        onTriggered: {
            for (let i = 0; i < tasks.count; ++i) {
                const index = tasks.index(i, 0);
                console.log(["task", tasks.data(index, TaskManager.AbstractTasksModel.AppId),
                             tasks.data(index, TaskManager.AbstractTasksModel.AppName),
                             tasks.data(index, Qt.DisplayRole)].join("|"));
            }
            Qt.quit();
        }
    }
}
