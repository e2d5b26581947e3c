-- Demo document types with their kinds, one number rule and one attachment template.
INSERT INTO XZ文件类型 (类型编号, 类型名称) VALUES ('01', '公文');
INSERT INTO XZ文件类型 (类型编号, 类型名称) VALUES ('02', '行政事务');
INSERT INTO XZ文件名称 (文件编号, 文件名称, 文件类型, 流程类型, 是否公告, 是否通知, 审批文件, 公用, 设置日期, 修改路径, 部门主管审批) VALUES ('GW01', '会议通知', '01', '多级', 0, 1, 0, 1, '2024-01-02', 0, 0);
INSERT INTO XZ文件名称 (文件编号, 文件名称, 文件类型, 流程类型, 是否公告, 是否通知, 审批文件, 公用, 设置日期, 修改路径, 部门主管审批) VALUES ('GW02', '公司公告', '01', '单级', 1, 0, 0, 1, '2024-01-02', 0, 0);
INSERT INTO XZ文件名称 (文件编号, 文件名称, 文件类型, 流程类型, 是否公告, 是否通知, 审批文件, 公用, 设置日期, 修改路径, 部门主管审批) VALUES ('XZ01', '费用请示', '02', '多级', 0, 0, 1, 0, '2024-01-03', 0, 1);
INSERT INTO 编码规则 (编号, 名称, 文头, 是否部门简称, 是否含年, 是否含月, 流水号位数) VALUES ('GW01', '会议通知', '会通', 1, 1, 0, 4);
INSERT INTO XZ文件附件模板 (行政文件ID, 文件编号, 模板标题, 模板文件类型, 模板内容, CzyDH, updatedate) VALUES ((SELECT ID FROM XZ文件名称 WHERE 文件编号 = 'GW01'), 'GW01', '会议通知范本', 'txt', X'E4BC9AE8AEAEE9809AE79FA50D0AE697B6E997B4EFBC9A0D0AE59CB0E782B9EFBC9A0D0A', '超级用户', '2024-01-02 09:00:00');
