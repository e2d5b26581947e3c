-- Demo bonus approval flows: one for the head office and its finance
-- department, one for two management offices; each with approver steps.
INSERT INTO 奖金类审批流程设置 (编号, 提交部门, 流水号) VALUES ('JL-000001', '|1 公司总部|11 财务部', 1);
INSERT INTO 奖金类审批流程设置 (编号, 提交部门, 流水号) VALUES ('JL-000002', '|21 翠湖花园管理处|22 滨江大厦管理处', 2);
INSERT INTO 奖金类审批流程详细 (编号, 序, 部门, 岗位) VALUES ('JL-000001', 1, '11', 'G002');
INSERT INTO 奖金类审批流程详细 (编号, 序, 部门, 岗位) VALUES ('JL-000001', 2, '1', 'G001');
INSERT INTO 奖金类审批流程详细 (编号, 序, 部门, 岗位) VALUES ('JL-000002', 1, '2101', 'G005');
INSERT INTO 奖金类审批流程详细 (编号, 序, 部门, 岗位) VALUES ('JL-000002', 2, '11', 'G002');
INSERT INTO 奖金类审批流程详细 (编号, 序, 部门, 岗位) VALUES ('JL-000002', 3, '1', 'G001');
