-- A small postal sample of our own making for trying the program and for the
-- tests; it is no national data. Real data comes by replacing DBS/dbPost.mdb
-- (the postal window's download, or a file built from db/dbPost.sql).
-- Codes stand in both stored forms: with the hyphen and as six digits.
INSERT INTO Post (ZIPCODE, SIDO, GUGUN, DONG, BUNJI) VALUES ('135-080', '서울', '강남구', '역삼동', '1~100');
INSERT INTO Post (ZIPCODE, SIDO, GUGUN, DONG, BUNJI) VALUES ('135-081', '서울', '강남구', '역삼동', '101~200');
INSERT INTO Post (ZIPCODE, SIDO, GUGUN, DONG, BUNJI) VALUES ('122-090', '서울', '은평구', '역촌동', '');
INSERT INTO Post (ZIPCODE, SIDO, GUGUN, DONG, BUNJI) VALUES ('135-120', '서울', '강남구', '신사동', '');
INSERT INTO Post (ZIPCODE, SIDO, GUGUN, DONG, BUNJI) VALUES ('151-010', '서울', '관악구', '신림동', '');
INSERT INTO Post (ZIPCODE, SIDO, GUGUN, DONG, BUNJI) VALUES ('122-080', '서울', '은평구', '신사동', '');
INSERT INTO Post (ZIPCODE, SIDO, GUGUN, DONG, BUNJI) VALUES ('302-120', '대전', '서구', '둔산동', '');
INSERT INTO Post (ZIPCODE, SIDO, GUGUN, DONG, BUNJI) VALUES ('305-340', '대전', '유성구', '도룡동', '');
INSERT INTO Post (ZIPCODE, SIDO, GUGUN, DONG, BUNJI) VALUES ('361-270', '충북', '청주시 흥덕구', '가경동', '');
INSERT INTO Post (ZIPCODE, SIDO, GUGUN, DONG, BUNJI) VALUES ('363-881', '충북', '청원군', '오창읍', '');
INSERT INTO Post (ZIPCODE, SIDO, GUGUN, DONG, BUNJI) VALUES ('612020', '부산', '해운대구', '우동', '');
INSERT INTO Post (ZIPCODE, SIDO, GUGUN, DONG, BUNJI) VALUES ('612030', '부산', '해운대구', '중동', '');
INSERT INTO Post (ZIPCODE, SIDO, GUGUN, DONG, BUNJI) VALUES ('690-170', '제주', '제주시', '연동', '');
INSERT INTO Post (ZIPCODE, SIDO, GUGUN, DONG, BUNJI) VALUES ('446-900', '경기', '용인시 기흥구', '구갈동', '');
INSERT INTO Post (ZIPCODE, SIDO, GUGUN, DONG, BUNJI) VALUES ('565-800', '전북', '완주군', '봉동읍', '');
INSERT INTO Post (ZIPCODE, SIDO, GUGUN, DONG, BUNJI) VALUES ('', '경남', '창원시', '빈코드동', '');
