-- Demo employee archive rows.
INSERT INTO 工作经历new (工号, 工作时间, 职位描述, 公司名称, 离职原因, 证明人) VALUES ('1002', '2010-2014', '会计主管', '华南会计师事务所', '个人发展', '刘明');
INSERT INTO 教育经历new (工号, 学习时间, 毕业学校, 专业, 学历) VALUES ('1002', '2006-2010', '中山大学', '会计学', '本科');
INSERT INTO 社会关系new (工号, 姓名, 关系, 职业, 工作单位, 家庭地址, 联系电话) VALUES ('1002', '李强', '父亲', '教师', '第一中学', '广州市天河区', '020-12345678');
INSERT INTO 编辑列表信息 (NewAdd_Text, Index_Text) VALUES ('本科', '学历');
INSERT INTO 编辑列表信息 (NewAdd_Text, Index_Text) VALUES ('硕士', '学历');
