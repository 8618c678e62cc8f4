#pragma once

// What name resolution asks of the language-service record of the file being compiled. The record keeps one
// cursor for declarations and one for names in the file's text, so the searches must come in source order.

#include "编译器核心/编译数据/语言服务信息/语言服务信息.h"
