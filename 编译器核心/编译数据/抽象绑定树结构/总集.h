#pragma once

// The tree with the operations that every stage uses.

#include "编译器核心/编译数据/抽象绑定树结构/友好表示.h"
#include "编译器核心/编译数据/抽象绑定树结构/文件定义.h"
#include "编译器核心/编译数据/抽象绑定树结构/构造.h"
#include "编译器核心/编译数据/抽象绑定树结构/查询.h"
#include "编译器核心/编译数据/抽象绑定树结构/绑定操作.h"
#include "编译器核心/编译数据/抽象绑定树结构/表示.h"
#include "编译器核心/编译数据/编译配置/编译期输出.h"
