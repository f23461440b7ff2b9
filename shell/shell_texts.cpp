// Compiled with -fexec-charset=GBK: these literals become the GBK bytes the system shows.
#include "shell/shell_texts.h"

const char text_description_unreadable[] = "载入窗口模板数据段出错!";
const char text_start_window_failed[] = "载入启动窗口失败";
const char text_event_window_missing[] = "未找到引发事件的窗口";
const char text_event_unit_missing[] = "未找到引发事件的窗口组件";
const char text_event_unit_invalid[] = "引发事件的窗口组件无效";
const char text_error_caption[] = "错误";
const char text_runtime_error[] = "运行时出错!";
const char text_error_message_label[] = "错误信息：";
