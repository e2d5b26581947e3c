-- Demo urgency levels, the two fixed document kinds' handling times, and a
-- few options of a document kind.
INSERT INTO XZ紧急程度 (序, 紧急程度, 时限, 岗位, 岗位编号) VALUES (1, '特急', 4, '总经理', 'G001');
INSERT INTO XZ紧急程度 (序, 紧急程度, 时限, 岗位, 岗位编号) VALUES (2, '紧急', 24, '总经理|财务经理', 'G001|G002');
INSERT INTO XZ紧急程度 (序, 紧急程度, 时限, 岗位, 岗位编号) VALUES (3, '一般', 0, NULL, NULL);
INSERT INTO 紧急程度时间段设置 (名称, 时间长度, 岗位) VALUES ('紧急', 8, 'G001');
INSERT INTO 紧急程度时间段设置 (名称, 时间长度, 岗位) VALUES ('一般', 48, NULL);
INSERT INTO XZ文件辅助选项 (文件编号, 选项) VALUES ('WJ001', '需要回执');
INSERT INTO XZ文件辅助选项 (文件编号, 选项) VALUES ('WJ001', '仅限内部传阅');
