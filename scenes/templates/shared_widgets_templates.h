#pragma once
// The object templates of the shared notices: "GameTipsPool" (the toast tips with the nine
// tips sheets and the toast) and the red dots under "RedPoint/".
namespace qv::scenes {
void RegisterSharedWidgetTemplates();
}
